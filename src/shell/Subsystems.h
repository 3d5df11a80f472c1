#pragma once

class mdiDRMenu;

// Connects the subsystems to the main window and to each other before
// start-up: what the main window opens after the splash, and the pages and
// actions the patient chart is built with.
void connectSubsystems(mdiDRMenu &menu);
