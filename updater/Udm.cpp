#include "updater/Udm.h"

#include <utility>

namespace updater {

Tdm::Tdm(UpdaterSetup setup) : setup_(std::move(setup)) {
    client.SetReadTimeout(setup_.readTimeout);
}

}  // namespace updater
