#include "platform/ui/Testing.h"

TEST(UiSmoke, Builds) { SUCCEED(); }
