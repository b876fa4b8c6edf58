/*
 * Saves and clears the redirecting variables, sets HOME afterwards, and undoes both in the
 * destructor, before the member folder is deleted.
 */
#include "testing/temporary_home.h"

#include <QtGlobal>

namespace {
// Variables that would send the desktop folders elsewhere than below HOME.
const char* const redirecting[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"};
} // namespace

TemporaryHome::TemporaryHome()
{
    for (int i = 0; i < 4; ++i) {
        m_saved[i] = Saved{redirecting[i], qEnvironmentVariableIsSet(redirecting[i]), qgetenv(redirecting[i])};
        qunsetenv(redirecting[i]);
    }
    qputenv("HOME", m_dir.path().toLocal8Bit());
}

TemporaryHome::~TemporaryHome()
{
    for (const Saved& saved : m_saved) {
        // A variable that was unset is removed again, since an empty value is not the same as
        // none.
        if (saved.wasSet)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
}
