#pragma once

// The pictures live in the UI library; a program or test using its windows
// registers them once at start.
void initContaliaResources();
