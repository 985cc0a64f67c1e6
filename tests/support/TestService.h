#pragma once
// The local service under the names the tests use.
#include <gtest/gtest.h>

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

// The service as the tests run it: in memory, and a request that the service refused for its shape
// (path, content type, keys, fixed values) fails the test that made it, since the client never
// sends one unless it is at fault. A test that sends such requests on purpose sets
// allowShapeRefusals.
class TestService : public localservice::LocalService {
  public:
    using LocalService::LocalService;
    ~TestService() {
        if (allowShapeRefusals) return;
        for (const ReceivedRequest& r : Received())
            if (!r.refusal.empty()) ADD_FAILURE() << "refused " << r.method << ": " << r.refusal;
    }
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    bool allowShapeRefusals = false;
};

}  // namespace testsupport
