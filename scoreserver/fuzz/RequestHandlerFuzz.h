// Sends a parsed request through the request handler, over a store double, and checks its promises.
#pragma once

#include <string_view>

#include "Request.h"

namespace scores::fuzzing {

// control picks the client address, whether the store fails, and how far the clock moves.
// Aborts when an answer breaks a promise: "!" (or 200 on the save path) only for a stored score.
void checkHandler(const Request& request, unsigned char control);

}  // namespace scores::fuzzing
