// The track browser's list for the renderer: the backdrop, the heading, a
// card per track (a picture where the renderer holds one, an empty frame
// where it does not), the footer, and the box over them.
#include <gtest/gtest.h>

#include "overlay/library_view.h"
#include "overlay/text.h"
#include "platform/assets.h"

namespace {

LibraryView browser()
{
    LibraryView view;
    view.width = 1280;
    view.height = 768;
    view.browserShown = true;
    view.heading = "Tracks";
    view.cards = {{"level_default", {"66 tiles | closed", "no problems", "no record yet"}, 7, true, true},
                  {"broken", {"unreadable:", "not JSON"}, 0, false, false}};
    view.chosen = 0;
    view.footer = "Escape back";
    return view;
}

template <typename Item> std::vector<const Item*> itemsOf(const OverlayList& list)
{
    std::vector<const Item*> found;
    for (const OverlayItem& item : list.items)
        if (const Item* of = std::get_if<Item>(&item))
            found.push_back(of);
    return found;
}

TEST(LibraryList, CardsShowTheirPictureByHandleOrAnEmptyFrame)
{
    OverlayList list;
    addLibrary(list, browser());
    const OverlayRect* backdrop = std::get_if<OverlayRect>(&list.items.front());
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(glm::vec4(backdrop->x, backdrop->y, backdrop->w, backdrop->h), glm::vec4(0, 0, 1280, 768));

    // The first card's picture, centred at the top of the card: the only picture in the list.
    const CardRect first = libraryCardRect(0, 0, 1280, 768);
    const std::vector<const OverlayPicture*> pictures = itemsOf<OverlayPicture>(list);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->picture, 7u);
    EXPECT_EQ(glm::vec4(pictures[0]->x, pictures[0]->y, pictures[0]->w, pictures[0]->h),
              glm::vec4(first.x + 0.5f * (first.w - 256), first.y + first.h - 8 - 160, 256, 160));

    // The second card's empty frame in the same place on its card, under its name.
    const CardRect second = libraryCardRect(1, 0, 1280, 768);
    const glm::vec4 frame(second.x + 0.5f * (second.w - 256), second.y + second.h - 8 - 160, 256, 160);
    bool framed = false;
    for (const OverlayRect* r : itemsOf<OverlayRect>(list))
        framed = framed || glm::vec4(r->x, r->y, r->w, r->h) == frame;
    EXPECT_TRUE(framed);

    std::vector<std::string> texts;
    for (const OverlayText* t : itemsOf<OverlayText>(list))
        texts.push_back(t->text);
    const std::vector<std::string> expected = {"Tracks", "level_default  (shipped)", "66 tiles | closed", "no problems",
                                               "no record yet", "broken", "unreadable:", "not JSON", "Escape back"};
    EXPECT_EQ(texts, expected);
}

TEST(LibraryList, TheBoxAloneOverTheEditorIsCentredAroundItsLines)
{
    loadFont(assetRoot + "helsinki.ttf");
    LibraryView view;
    view.width = 1280;
    view.height = 768;
    view.box = {"Save as: my circuit_", "Enter saves, Escape cancels"};
    OverlayList list;
    addLibrary(list, view);
    ASSERT_EQ(list.items.size(), 4u) << "the rim, the box, two lines";
    const OverlayRect* box = std::get_if<OverlayRect>(&list.items[1]);
    const OverlayText* title = std::get_if<OverlayText>(&list.items[2]);
    ASSERT_TRUE(box && title);
    const float wide = std::max(textRight(view.box[0], 0.0f, 0.4f), textRight(view.box[1], 0.0f, 0.4f));
    EXPECT_FLOAT_EQ(box->w, wide + 48.0f);
    EXPECT_FLOAT_EQ(box->h, 96.0f);
    EXPECT_FLOAT_EQ(box->x + 0.5f * box->w, 640.0f);
    EXPECT_FLOAT_EQ(box->y, 336.0f);
    EXPECT_EQ(title->text, view.box[0]);
    EXPECT_EQ(glm::vec3(title->x, title->y, title->scale), glm::vec3(box->x + 24.0f, 394.0f, 0.4f));
}

} // namespace
