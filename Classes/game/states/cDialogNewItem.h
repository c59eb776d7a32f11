#pragma once

// The new-item card shown when a level brings an item. It comes with level play.
class cDialogNewItem {
  public:
    // True while the new item's icon is showing over the level.
    static bool isNewItemDropped() { return false; }
};
