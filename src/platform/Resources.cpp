/*
 * Registers the contalia resources compiled into the library, for the program or test that calls
 * it.
 */
#include "Resources.h"

#include <QtGlobal>

void initContaliaResources() { Q_INIT_RESOURCE(contalia); }
