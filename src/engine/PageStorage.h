#pragma once

namespace eng {

// A browser page keeps its files in memory; the page's script copies the profile folder to
// IndexedDB. Elsewhere files are already on disk and this does nothing.
class PageStorage {
public:
    // Called after every committed write: the copy runs as soon as the browser is free, so a
    // closed tab keeps each write the game was told had succeeded.
    static void SaveSoon();
};

}  // namespace eng
