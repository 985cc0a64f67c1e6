#pragma once
// The local service under the names the tests use.
#include "localservice/LocalService.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

namespace svc = localservice::svc;
using localservice::Fault;
using localservice::InstallAccountMethods;
using localservice::InstallChatMethods;
using localservice::ReceivedRequest;
using localservice::ServiceCall;
using localservice::ServiceReply;
using localservice::ServiceState;
using localservice::ServiceUser;
using localservice::ValidationCode;
using TestService = localservice::LocalService;

}  // namespace testsupport
