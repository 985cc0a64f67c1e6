#pragma once
// The local service's file channel under the names the tests use.
#include "localservice/FileChannelService.h"

namespace testsupport {

using localservice::ChannelSession;
using localservice::FileChannelService;
using localservice::FileKeeper;
using localservice::InstallFileChannelMethods;
using localservice::StoredFile;

}  // namespace testsupport
