#pragma once
// The folder that holds the single-instance lock and the event socket. It
// must belong to the user alone: in a folder that others may write to,
// another user could plant the lock file and keep the program from
// starting, or take the socket's place.

#include <QString>

namespace platform {

// True when the path is a real folder (not a link) owned by this user that
// no one else may enter; otherwise false with the reason in why.
bool isPrivateFolder(const QString& path, QString* why = nullptr);

// The first private folder of: the session's runtime folder
// (XDG_RUNTIME_DIR), a folder of this user's own in the temporary folder,
// one in the user's cache folder; the last two are made when missing. ""
// when none of them will do; problems then (and when an earlier candidate
// was refused) says why.
QString privateRuntimeFolder(QString* problems = nullptr);

} // namespace platform
