// The languages the machine's user can work in.
#pragma once

namespace platform {

// German is the programs' own edition; English is the second.
enum class Language { german, english };

}  // namespace platform
