#pragma once

namespace Tavrin::DatabaseModels {

// Where a flat object list mapper reports each change of its entries, bracketed: the entries
// change only between a begin call and its end call.
class IListMapperNotificationReceiver
{
public:
    virtual void onItemChanged(int index) = 0;
    virtual void onBeginListReset() = 0;
    virtual void onEndListReset() = 0;
    virtual void onBeginRemoveItems(int first, int last) = 0;
    virtual void onEndRemoveItems() = 0;
    virtual void onBeginInsertItems(int first, int last) = 0;
    virtual void onEndInsertItems() = 0;
    // List-move semantics: the entry at from stands at to afterwards. False refuses the move.
    virtual bool onBeginMoveItem(int from, int to) = 0;
    virtual void onEndMoveItem() = 0;
};

} // namespace Tavrin::DatabaseModels
