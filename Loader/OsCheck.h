// Which systems the game agrees to run on.
#pragma once

// Logs the system's name and answers whether the game may run on it.
bool CheckOSVersion();
