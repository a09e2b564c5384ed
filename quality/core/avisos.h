#pragma once
// A user's action that fails in the database (a locked or damaged file, a
// missing table) shows the failure in a message box and leaves the window
// open; what the action had begun to write is rolled back with its
// transaction.

#include <exception>

#include <QString>

#include "MdlTtlQuality.h"
#include "database/database_error.h"
#include "database_connector.h"
#include "form.h"
#include "message_box.h"

namespace quality {

template <typename Action>
void conAviso(forms::Form& window, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        window.msgBox(QString::fromStdString(db::user_text(error)), forms::msg::Critical);
    }
}

// A read of the window's that fails (the database held by another program
// past the wait, say) says so, naming the file and the cause; the window
// stays as it is and the user may try again.
template <typename Action>
bool leeConAviso(forms::Form& window, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        window.msgBox(forms::bound::failureText(error, MdlTtlQuality::base_de_datos()),
                      forms::msg::Critical);
        return false;
    }
}

// A window that cannot read its database as it loads says why and does not
// open; the program goes on, and the window opens once the database is free.
template <typename Load>
void cargaConAviso(forms::Form& window, Load&& load) {
    if (!leeConAviso(window, std::forward<Load>(load)))
        window.unloadMe();
}

}  // namespace quality
