/*
 * Holds the session's one settings object, built on the first call.
 */
#include "platform/rtl/FormatSettings.h"

namespace rtl {

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

}  // namespace rtl
