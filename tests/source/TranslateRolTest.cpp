/*
 * These table tests cover two lookups that turn numbers and codes into Dutch text or product
 * types. TranslateRol receives a list of role numbers, a product type and a naming mode set with
 * SetOudeNaamgeving, and returns one description, optionally followed by additions in a fixed
 * order. ProduktTypeVanCode maps a code string to a product type number and gives −1 for codes it
 * does not recognise. Each case states its input and the exact expected result, so changing a
 * branch in either function shows up as a failing case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modDataParent.h"
#include "modPersoonLib.h"

namespace {

// rollen is the list passed to TranslateRol, oudeNaamgeving chooses the naming mode, and expected
// is the complete description.
struct RolCase {
    std::vector<int> rollen;
    int produktType;
    bool oudeNaamgeving;
    const char* expected;
};

class TranslateRol : public ::testing::TestWithParam<RolCase> {};

TEST_P(TranslateRol, DescribesTheRoles) {
    TmodPersoonLib lib;
    // Only the first flag differs between cases; the other two are always false here.
    lib.SetOudeNaamgeving(GetParam().oudeNaamgeving, false, false);
    // The second and fourth arguments are fixed at 1 and −1 for every case.
    EXPECT_EQ(lib.TranslateRol(GetParam().rollen, 1, GetParam().produktType, -1), GetParam().expected);
}

// With no role that gives a main description, the text starts with "Geen directe rol". Roles 0, 1
// and 2 only add ", aanvrager", ", contactpersoon" and ", houder", always in that order, whatever
// their order in the list. Roles 3 to 7 depend on the product type and the naming mode: role 3
// gives "Organisator" for types 20 and 22 under the old naming. In the long case, role 9's text is
// the main description and role 2 adds ", houder".
INSTANTIATE_TEST_SUITE_P(
    PersoonLib, TranslateRol,
    ::testing::Values(
        RolCase{{}, 1, false, "Geen directe rol"}, RolCase{{1}, 1, false, "Geen directe rol, contactpersoon"},
        RolCase{{4, 0}, 1, false, "Bestuurder, leidinggevend, aanvrager"},
        RolCase{{0, 1, 2}, 3, false, "Geen directe rol, aanvrager, contactpersoon, houder"},
        RolCase{{6}, 9, false, "Leidinggevende"}, RolCase{{6}, 1, true, "Bedrijfsleider"},
        // role 3 is tested after role 6 and wins
        RolCase{{3, 6}, 1, false, "Ondernemer"}, RolCase{{3}, 3, false, "Ondernemer"},
        RolCase{{3}, 5, true, "Ondernemer"}, RolCase{{3}, 22, true, "Organisator"},
        RolCase{{3}, 20, true, "Organisator"}, RolCase{{3}, 3, true, "Exploitant, beheerder"},
        RolCase{{4}, 3, false, "Bestuurder, leidinggevend"}, RolCase{{4}, 3, true, "Exploitant, beheerder"},
        RolCase{{4}, 5, true, "Bestuurder, leidinggevend"},
        RolCase{{5}, 3, false, "Leidinggevende, niet zijnde ondernemer of bestuurslid"},
        RolCase{{5}, 1, true, "Leidinggevende, niet zijnde ondernemer of bestuurslid"},
        RolCase{{5}, 5, true, "Beheerder"}, RolCase{{7}, 3, false, "Bestuurder, geen leidinggevende"},
        RolCase{{7}, 9, true, "Organisator"}, RolCase{{7}, 22, true, "Organisator"},
        RolCase{{7}, 3, true, "Exploitant, geen beheerder"},
        RolCase{{7}, 1, true, "Bestuurder, geen leidinggevende"},
        RolCase{{11}, 1, false, "Niet operationeel leidinggevende"},
        RolCase{{8}, 1, false, "Bestuurder, stille vennoot"},
        RolCase{{9}, 1, false, "Bestuurder, heeft gevolmachtigd"},
        // the last of the first eight tests that hits wins, then the three additions
        RolCase{{9, 8, 11, 7, 5, 4, 3, 6, 2}, 1, false, "Bestuurder, heeft gevolmachtigd, houder"},
        RolCase{{8, 3, 0}, 1, false, "Bestuurder, stille vennoot, aanvrager"}));

// produktType is the expected result for code, −1 when no type is found.
struct CodeCase {
    const char* code;
    int produktType;
};

class ProduktTypeVanCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ProduktTypeVanCode, FindsTheProductTypeOfACode) {
    EXPECT_EQ(TmodDataParent::ProduktTypeVanCode(GetParam().code), GetParam().produktType) << GetParam().code;
}

// "edge_apv3_1-2" gives the same 20 as "apv3_1-2", so in this case a leading prefix does not
// change the result; the empty code and codes without a known form give −1.
INSTANTIATE_TEST_SUITE_P(DataParent, ProduktTypeVanCode,
                         ::testing::Values(CodeCase{"dh1_5a-5b", 1}, CodeCase{"dh15_1-2", 9},
                                           CodeCase{"aw1_1-2", 5}, CodeCase{"ev2_3-4", 22},
                                           CodeCase{"sxo1_1-2", 1}, CodeCase{"vov1_1-2", 31},
                                           CodeCase{"vv1_1-2", 23}, CodeCase{"apv3_1-2", 20},
                                           CodeCase{"edge_apv3_1-2", 20}, CodeCase{"9.2.d.4", -1},
                                           CodeCase{"unlock", -1}, CodeCase{"", -1}));

}  // namespace
