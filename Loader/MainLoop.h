// The main loop: think and paint while active, then at most one message per pass.
#pragma once

void MainLoop();
