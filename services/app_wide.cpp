#include "services/app_wide.h"

namespace services {

Store storeFromName(std::string_view name) {
    if (name == "google") return Store::Google;
    if (name == "apple") return Store::Apple;
    if (name == "amazon") return Store::Amazon;
    return Store::Other;
}

}  // namespace services
