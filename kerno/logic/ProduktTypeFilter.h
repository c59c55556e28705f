#pragma once

#include <string>

// The condition on PRODUKTTYPE of the product-type choice: the four basic types, or every permit type plus
// the special types (28 only while "Inclusief Bijzonderheid" is on).
inline std::string ProduktTypeCondition(bool BasisOnly, bool IncBijzonderheid) {
    if (BasisOnly) {
        return "WHERE PRODUKTTYPEID IN (1, 3, 5, 9)";
    }
    return std::string("WHERE ISVERGUNNING=1 OR PRODUKTTYPEID IN ") +
           (IncBijzonderheid ? "(17, 19, 28, 33)" : "(17, 19, 33)");
}
