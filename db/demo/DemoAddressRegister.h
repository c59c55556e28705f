#pragma once

#include <string>
#include <vector>

#include "DemoContext.h"
#include "DemoRandom.h"
#include "DemoReferenceData.h"

struct TDemoAddress {
    int Id = 0;
    std::string Straat;  // official street name
    int Huisnummer = 0;
    std::string Letter;      // house letter, may be empty
    std::string Toevoeging;  // further addition, may be empty
    std::string Postcode;    // "5611AB"
    std::string Plaats;
    int Stadsdeel = 0;
    int Gebied = 0;
    // "Markt 12a"
    std::string Line() const;
    // "5611 AB"
    std::string PostcodeWithBlank() const;
};

// The municipality's address register behind the street table: streets in the main town and the villages,
// every house with its postcode, district and neighbourhood. Subjects live at these addresses.
class TDemoAddressRegister {
  public:
    TDemoAddressRegister(TDemoContext& context, const TDemoReferenceData& reference);

    void Generate(TDemoRandom& random);

    const std::vector<TDemoAddress>& Addresses() const { return FAddresses; }
    // Businesses cluster in the town centre and the main streets.
    const TDemoAddress& BusinessAddress(TDemoRandom& random) const;
    const TDemoAddress& HomeAddress(TDemoRandom& random) const;

  private:
    TDemoContext& FContext;
    const TDemoReferenceData& FReference;
    std::vector<TDemoAddress> FAddresses;
    std::vector<std::size_t> FCentre;  // indexes of addresses in the centre
};
