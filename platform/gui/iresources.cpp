/*
 * Looks up the program's dialogs, accelerator tables and icons by id, through one shared search.
 */
#include "iresources.h"

namespace {

// Answers a pointer into the span's own data: the first match if ids repeat, nullptr if there is
// none.
template <class Item>
const Item* findById(std::span<const Item> items, unsigned long id)
{
    for (const Item& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

}  // namespace

const DialogTemplate* ResourceSet::dialog(unsigned long id) const
{
    return findById(dialogs, id);
}

const AcceleratorTable* ResourceSet::accelerator(unsigned long id) const
{
    return findById(accelerators, id);
}

const IconResource* ResourceSet::icon(unsigned long id) const
{
    return findById(icons, id);
}
