// Outside the data module the session record is read-only. Built as it stands (with test_layers),
// the file shows that the record is read through a const accessor; built with
// VELMORANT_SESSION_WRITE set to one of the cases below it must fail to compile, on the marked line
// (tests/layers/CMakeLists.txt builds each case and expects the refusal there).
#include <QString>
#include <type_traits>
#include <utility>

#include "data/Udatamodule.h"

static_assert(std::is_same_v<decltype(std::declval<Tdata&>().CurrentUser()), const ::CurrentUser&>,
              "the session record is reached only as a const reference");

namespace {

[[maybe_unused]] QString ReadSession(Tdata& dm) {
    const ::CurrentUser& user = dm.CurrentUser();
    QString seen = user.username + dm.CurrentUser().email;
#if defined(VELMORANT_SESSION_WRITE) && VELMORANT_SESSION_WRITE == 1
    dm.CurrentUser().password = seen;  // refused write
#elif defined(VELMORANT_SESSION_WRITE) && VELMORANT_SESSION_WRITE == 2
    dm.CurrentUser() = ::CurrentUser();  // refused write
#elif defined(VELMORANT_SESSION_WRITE) && VELMORANT_SESSION_WRITE == 3
    ::CurrentUser& writable = dm.CurrentUser();  // refused write
    writable.token = seen;
#elif defined(VELMORANT_SESSION_WRITE) && VELMORANT_SESSION_WRITE == 4
    dm.currentUser_.id_user = 7;  // refused write
#endif
    return seen;
}

}  // namespace
