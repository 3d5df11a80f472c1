#pragma once

// The main window's File commands for the station's users.

// "User Logs": the user-log report window, modal.
void OpenUserLogs();

// "User Settings": asks the logged-in user's password again (the login
// component's user-settings check); when it matches, the rights window,
// modal; otherwise "Invalid Password." (error icon, title "Warning").
void OpenUserSettings();
