#pragma once

#include <QMessageBox>
#include <memory>

// The platform's message box, task-modal and without an owner, wide enough
// for its caption: the window manager writes the caption in its own bold
// title font beside the window buttons, where Qt's own sizing, made for the
// text and a plainer title font, cuts a long one ("Salvataggio scheda…ttuato
// con successo").
std::unique_ptr<QMessageBox> buildMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                             QMessageBox::StandardButtons buttons);

// The width the title bar needs for the caption, its icon and its three buttons.
int titleBarWidth(const QString& caption);
