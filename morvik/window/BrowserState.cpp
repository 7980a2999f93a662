/*
 * Gives the one browser state the library shares, made at first call.
 */
#include "window/BrowserState.h"

namespace morvik {

BrowserState& Browser() {
    static BrowserState state;
    return state;
}

}  // namespace morvik
