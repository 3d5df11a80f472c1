/*
 * Builds the shared hook set on first use, every hook empty.
 */
#include "shell/MenuHooks.h"

namespace shell {

MenuHooks &menuHooks()
{
    static MenuHooks hooks;
    return hooks;
}

} // namespace shell
