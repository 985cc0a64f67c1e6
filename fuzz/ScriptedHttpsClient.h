#pragma once
// The replies the service target's stand-in HTTPS client hands out, one per exchange, in order.
// When the script runs out every further exchange fails as an unreachable service would.
#include <deque>
#include <string>
#include <vector>

namespace fuzzsupport {

void ScriptReplies(std::deque<std::string> bodies);
// The methods (last path segment of the address) asked for since the last ScriptReplies.
const std::vector<std::string>& ScriptedMethods();

}  // namespace fuzzsupport
