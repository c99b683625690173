#pragma once

// The preset panel beside the pages: a search field, genre and character filters, the All,
// Fav, Recent and User tabs, the scrolling preset list, a card with the current preset's
// details, a random pick, a preview phrase that plays without a keyboard, import and export,
// and "+ Save as...". It works on the processor's preset manager and the shared interface
// settings (favourites, recent presets); the editor's 33 ms tick drives it. Message thread.

#include "ui/editor/PresetRows.h"
#include "ui/toolkit/Animated.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace voskar
{

class PresetManager;
class UiSettings;

class PresetBrowser : public juce::Component, public Animated
{
public:
    class List;
    using Filter = int; // presetFilter

    PresetBrowser(PresetManager& presets, juce::MidiKeyboardState& keyboardState);
    ~PresetBrowser() override;

    // "+ Save as...": the editor points it at the header bar's save.
    std::function<void()> onSave;
    // How a result reaches the user: an asynchronous message box with one button. Tests
    // replace it.
    std::function<void(juce::MessageBoxIconType, const juce::String& title,
                       const juce::String& text)>
        showMessage;

    void paint(juce::Graphics&) override;
    void resized() override;
    void tick() override;

    void rebuildList();
    void togglePreview();
    void stopPreview();
    bool isPreviewing() const { return previewPos < previewEvents.size(); }

    void showRandomMenu();
    void randomChosen(int result, const juce::String& currentCategory,
                      const std::vector<int>& shown, const juce::StringArray& categories);
    void showMoreMenu();
    void moreChosen(int result);
    void importPresets();
    void exportCurrent();
    // What the choosers do with the files picked.
    int importChosen(const juce::Array<juce::File>& files);
    bool exportChosen(int index, const juce::File& file);

    // The menus as shown: the random menu for this current category (empty: none), list and
    // submenu categories; the "..." menu with or without its export entry.
    static juce::PopupMenu randomMenu(const juce::String& currentCategory, bool flat, int shown,
                                      const juce::StringArray& categories);
    static juce::PopupMenu moreMenu(bool canExport);
    // The current preset's category for the random menu: empty for Init and for none.
    juce::String currentCategory() const;

    // Plays the preview events due this long after the phrase's start.
    void advancePreview(double elapsedMilliseconds);

    // What the list and the tests read.
    PresetManager& presets;
    juce::MidiKeyboardState& keyboardState;
    std::shared_ptr<UiSettings> settings;

    juce::TextEditor search;
    juce::ComboBox genreBox, characterBox;
    juce::TextButton allTab, favouritesTab, recentTab, userTab;
    juce::TextButton randomButton, previewButton, moreButton, saveButton;
    juce::Viewport viewport;
    std::unique_ptr<List> list;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::Random random;

    std::vector<PresetRow> rows;
    std::set<juce::String> openCategories;
    Filter filter = presetFilter::all;
    int shownIndex = -2, shownCount = -1;
    juce::Rectangle<int> cardArea;

    std::vector<PreviewEvent> previewEvents;
    size_t previewPos = 0;
    double previewStart = 0.0;

private:
    void fillFilterBox(juce::ComboBox& box, bool genres, const juce::String& anyText);
    void paintCard(juce::Graphics&);
    juce::TextButton& tab(int value);
    PresetQuery query() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBrowser)
};

} // namespace voskar
