/*
 * Converts between store names and the enum by exact, case-sensitive match; an unknown name
 * becomes Other, which converts back to an empty view, not the original text.
 */
#include "services/app_wide.h"

namespace services {

Store storeFromName(std::string_view name) {
    if (name == "google") return Store::Google;
    if (name == "apple") return Store::Apple;
    if (name == "amazon") return Store::Amazon;
    return Store::Other;
}

std::string_view storeName(Store store) {
    switch (store) {
    case Store::Google: return "google";
    case Store::Apple: return "apple";
    case Store::Amazon: return "amazon";
    case Store::Other: break;
    }
    return {};
}

}  // namespace services
