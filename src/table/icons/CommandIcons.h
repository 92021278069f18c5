#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The program's menu and toolbar pictures, one per command key ("New", "UndoAll", ...) and for the
// menu images "FOLDER", "FILE", "Q1", "Recent" and "Toolbar". They are drawn on a 16-unit grid with
// 1-unit outlines on half units, so they are sharp at 16 and 32 pixels and clean at any other size;
// every size is rendered when first asked for, for the screen's pixel ratio.

// The icon of a key (exact, case-sensitive), or a null icon for a key that has none.
QIcon CommandIcon(const QString& key);

// Every key that has an icon, in a fixed order (the order of the menu image list).
QStringList CommandIconKeys();
