#pragma once

#include <string>

#include "DateRules.h"
#include "OfficeFiles.h"

// Where the window's exports wait for the desktop's office program to open
// them: a folder of the user's own, never the program folder, which several
// stations may share. $XDG_RUNTIME_DIR/contalia-esportazioni when
// XDG_RUNTIME_DIR is a real folder of the user's closed to others; otherwise
// a folder made for this run with mkdtemp in $TMPDIR or /tmp. The folder is
// a real folder (never a link) that the user owns, with mode 0700: a folder
// of the user's with wider permissions is tightened, anything else is passed
// over. Throws FileError when no such folder can be had.
std::string CartellaEsportazioni();

// Removes the exports that the office programs have long read (those of
// the last minute may still be opening): in the runtime folder, and in the
// folders runs made in $TMPDIR or /tmp, each removed too once empty. Called
// at the start and at the end of the program, so that no export outlives it
// for long; nothing but the user's own exports and folders is touched.
void RimuoviEsportazioniLette();

// Writes a new export of the year's rows into that folder, named
// "Archivio annuale spese <year> <yyyymmdd-hhmmss>" with the extension of
// the format, " (2)", " (3)"... added when the name is taken, and returns
// its full path. The exports of earlier runs or minutes are removed first:
// the office program has long read them. Throws OfficeFileError or FileError.
std::string EsportaPerIlDesktop(const RigheEsportazione& rows, FormatoEsportazione format, const std::string& year,
                                const Momento& now);
