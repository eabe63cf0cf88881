#pragma once

class QWidget;

// Sets window's caption from "settings.dat" beside the executable. A missing file keeps
// the caption; a missing tag empties it; a file that cannot be read throws ActionError
// with the reason, leaving the caption as it was.
void LoadBranding(QWidget& window);
