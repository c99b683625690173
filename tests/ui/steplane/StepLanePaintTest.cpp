// The lane's painting probed at computed places of its own geometry (cell grounds, frames, link
// boxes), in both skins, and snapshots of it empty, full, with 64 steps over four pages, while
// recording and during step entry, in both skins and the three languages.

#include "ui/MouseEvents.h"
#include "ui/steplane/LaneHost.h"

#include "engine/StepNote.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{
namespace
{

using test::colourDistance;
using test::onMessageThread;

// The sum of the three channels, 0 to 765, with alpha left out. It is enough to tell darker from
// lighter, whatever the hue of the skin.
int lightness(juce::Colour c)
{
    return c.getRed() + c.getGreen() + c.getBlue();
}

class StepLanePaint : public test::LaneHost
{
protected:
    void useSkin(int skin)
    {
        onMessageThread([skin] { test::useLanguageAndSkin("en", skin); });
        openLane();
    }
    // The ground of a cell, above any note bar.
    juce::Point<int> groundOf(int column) const
    {
        // The column counts from 0 within the page shown, so the step behind it depends on the
        // page. The probe lies 15% down the pitch area, and this stays bare ground only while the
        // notes are low, hence lowNotes() before probing.
        return {juce::roundToInt(columnX(column)),
                juce::roundToInt(static_cast<float>(grid().getY()) +
                                 0.15f * lane::pitchAreaHeight(grid(), extra()))};
    }
    // Resets all steps, not just those within the length, and gives each the offset -12, the
    // lowest that step entry writes. The bars then stay at the bottom and leave the probes of
    // groundOf() free.
    void lowNotes()
    {
        setPattern([](Pattern& p) {
            for (auto& s : p.steps)
            {
                s = Step{};
                setStepNote(s, -12);
            }
        });
    }
    juce::Image wholeLane()
    {
        return onMessageThread([this] { return test::renderComponent(*lane); });
    }
};

TEST_F(StepLanePaint, StepsPastTheEndAreDimmedAndThePlayingStepLitOnlyWhereItPlays)
{
    for (int skin = 0; skin < numSkins; ++skin)
    {
        useSkin(skin);
        lowNotes();
        // Page index 1 shows steps 17 to 32, so column c is step index 16 + c. At length 32 all
        // sixteen columns are inside the pattern; at length 20 only columns 0 to 3 are.
        onMessageThread([this] { lane->setStepPage(1); });
        setPattern([](Pattern& p) { p.length = 32; });
        const auto full = picture();
        setPattern([](Pattern& p) { p.length = 20; });
        const auto short20 = picture();
        for (int c = 0; c < 16; ++c)
        {
            const auto a = full.getPixelAt(groundOf(c).x, groundOf(c).y);
            const auto b = short20.getPixelAt(groundOf(c).x, groundOf(c).y);
            // Columns 0 to 3 are steps 17 to 20, inside both lengths, and must look the same
            // within a small tolerance. From column 4 on, the channel sum has to fall by more than
            // 6, over 2 per channel on average.
            if (c < 4)
                EXPECT_LE(colourDistance(a, b), 3) << "step " << 17 + c << " skin " << skin;
            else
                EXPECT_LT(lightness(b), lightness(a) - 6) << "step " << 17 + c << " skin " << skin;
        }

        const auto probe = groundOf(2); // step 19
        // playing() takes the step index and then the pattern index. Column 2 on this page is
        // index 16 + 2 = 18, and pattern 0 is the one shown, so this is the one case of the four
        // that must light the probe.
        playing(true, 18, 0);
        const auto lit = picture().getPixelAt(probe.x, probe.y);
        playing(true, 18, 3);
        const auto otherPattern = picture().getPixelAt(probe.x, probe.y);
        playing(false);
        const auto stopped = picture().getPixelAt(probe.x, probe.y);
        playing(true, 19, 0);
        const auto neighbour = picture().getPixelAt(probe.x, probe.y);
        EXPECT_GT(colourDistance(lit, stopped), 20) << "skin " << skin;
        // Compares distances instead of asking for the accent colour itself, because the light may
        // be mixed with the ground: it only has to bring the cell nearer to the accent than it is
        // at rest.
        EXPECT_LT(colourDistance(lit.withAlpha(1.0f), palette::accent),
                  colourDistance(stopped, palette::accent));
        EXPECT_LE(colourDistance(otherPattern, stopped), 3) << "another pattern plays";
        EXPECT_LE(colourDistance(neighbour, stopped), 3) << "another step plays";
        playing(false);
    }
}

TEST_F(StepLanePaint, TheEntryFrameShowsOnlyWhileEntryIsOn)
{
    for (int skin = 0; skin < numSkins; ++skin)
    {
        useSkin(skin);
        lowNotes();
        const auto off = picture();
        // Straight to the lane, without the window: the system pointer stays where it is, so
        // nothing else on the lane lights up between the two pictures.
        const auto setEntry = [this](bool on) {
            onMessageThread([&] {
                // dontSendNotification changes the state without running the handler, so onClick()
                // is called by hand afterwards. The order matters: the handler finds the toggle
                // already in its new state.
                lane->entryToggle().setToggleState(on, juce::dontSendNotification);
                lane->entryToggle().onClick();
            });
        };
        setEntry(true);
        onMessageThread([this] {
            const auto at = cell(6, lane::pitch);
            // Press and release at one place make a plain click on column 6, which puts the entry
            // frame there. The release carries no modifiers, as the button is up by then.
            lane->mouseDown(test::mouseAt(*lane, at));
            lane->mouseUp(test::mouseAt(*lane, at, {}));
        });
        forgetUndo();
        const auto on = picture();
        // The frame is drawn around the cell, so the area allowed for changed pixels reaches 3 px
        // beyond it on each side. Ink anywhere else in the grid fails the test.
        const auto cellArea = lane::pitchCell(grid(), false, 6).expanded(3.0f).toNearestInt();
        const auto buttonArea = lane->entryToggle().getBounds();
        // A juce::Image shares its pixels when copied by value. Without createCopy() the black
        // rectangles would also land in the two pictures that are probed and compared again
        // further down.
        juce::Image onCells = on.createCopy(), offCells = off.createCopy();
        {
            // The toggle itself changes too; only the grid counts here.
            juce::Graphics a(onCells), b(offCells);
            // Both graphics contexts end with this block, before the images are compared, so no
            // drawing on them is still pending. Black on both sides makes the toggle's area equal
            // and takes it out of the count.
            a.setColour(juce::Colours::black);
            b.setColour(juce::Colours::black);
            a.fillRect(buttonArea);
            b.fillRect(buttonArea);
        }
        const auto ink = test::inkBetween(offCells, onCells);
        EXPECT_GT(ink.pixels, 100) << "skin " << skin;
        EXPECT_TRUE(cellArea.contains(ink.bounds))
            << ink.bounds.toString() << " in " << cellArea.toString();
        const auto edge = lane::pitchCell(grid(), false, 6);
        // One pixel left of the cell at half its height, where only the frame can be. The
        // tolerance of 60 leaves room for blending with the ground.
        const auto frame = on.getPixelAt(juce::roundToInt(edge.getX() - 1.0f),
                                         juce::roundToInt(edge.getCentreY()));
        EXPECT_LT(colourDistance(frame, palette::warning), 60) << "skin " << skin;
        setEntry(false);
        // The comparison with the first picture also shows that clicking the cell to place the
        // frame changed no note.
        const auto offAgain = picture();
        EXPECT_LE(test::inkBetween(off, offAgain).pixels, 0) << "the frame goes with ENTRY";
    }
}

TEST_F(StepLanePaint, SongStripBoxesFitWholeLightUpAndAFullSongHasNoAddBox)
{
    for (int skin = 0; skin < numSkins; ++skin)
    {
        useSkin(skin);
        // The strip exists only while this parameter is on, and the lane takes the change in with
        // the next tick. The geometry must therefore be read after both.
        setValue("seq.song", 1.0f);
        tick();
        const auto links = [this](int count) {
            setBank([count](PatternBankData& b) {
                // All entries are filled whatever the count, so two pictures differ by songLength
                // alone. Entries 1, 4, 7 and so on hold pattern index 1, the others index 0, each
                // played once without transposition.
                b.songLength = count;
                for (int i = 0; i < maxSongLinks; ++i)
                    b.song[i] = {static_cast<uint8_t>(i % 3 == 1 ? 1 : 0), 1, 0};
            });
            return wholeLane();
        };
        const auto strip = lane->geometry().songStrip;
        // Box 18 is the last that fits whole in a 1000 px strip: 19 and 25 links look alike.
        const auto nineteen = links(19), twentyFive = links(25);
        EXPECT_EQ(
            test::inkBetween(nineteen.getClippedImage(strip), twentyFive.getClippedImage(strip))
                .pixels,
            0);
        const auto eighteen = links(18); // its add box (box 18) fits
        EXPECT_GT(test::inkBetween(eighteen.getClippedImage(strip), nineteen.getClippedImage(strip))
                      .pixels,
                  20);

        // Every link of the pattern that plays lights up, the others not.
        links(6);
        // Among the six links, indices 1 and 4 hold pattern index 1, the one that now plays. The
        // step number is of no account here.
        playing(true, 0, 1);
        const auto lit = wholeLane();
        playing(false);
        const auto idle = wholeLane();
        for (int i = 0; i < 6; ++i)
        {
            // The probe ends up 4 px inside the box's corner, clear of its border, so that it
            // reads the ground of the box.
            const auto box = lane::linkBox(strip, i, 6).toNearestInt().reduced(3);
            const auto p = box.getTopLeft().translated(1, 1);
            const bool expected = i % 3 == 1;
            // One comparison of two booleans covers both directions: a link that should light and
            // does not fails, and so does one that lights without reason.
            EXPECT_EQ(colourDistance(lit.getPixelAt(p.x, p.y), idle.getPixelAt(p.x, p.y)) > 20,
                      expected)
                << "link " << i << " skin " << skin;
        }

        // Labels: "3 x4 +5" carries more ink than "3", inside its box.
        const auto oneLink = [this](SongLink l) {
            setBank([l](PatternBankData& b) {
                b.songLength = 1;
                b.song[0] = l;
            });
            return wholeLane();
        };
        const auto box = lane::linkBox(strip, 0, 1).toNearestInt();
        // A clipped image has its origin at the corner of the box. The bounds of the difference
        // are therefore relative to the box, which is why they are tested against withZeroOrigin()
        // below.
        const auto three = oneLink({2, 1, 0}).getClippedImage(box);
        const auto extra = test::inkBetween(three, oneLink({2, 4, 5}).getClippedImage(box));
        EXPECT_GT(extra.pixels, 20);
        EXPECT_GT(extra.bounds.getWidth(), box.getWidth() / 2) << "the repeats and transposition";
        EXPECT_TRUE(box.withZeroOrigin().reduced(1).contains(extra.bounds))
            << extra.bounds.toString();

        // A full song: link 64 would start at 52 + 50 x 64; nothing is drawn from there on.
        onMessageThread([this] { lane->setSize(3400, laneHeight); });
        // At 3400 px all 64 boxes fit: the last starts at 52 + 50 x 63 = 3202. A 65th box would
        // start at 3252 and still be inside the lane, so its absence is not due to a lack of room.
        const auto fullSong = links(maxSongLinks);
        const auto empty = links(0);
        const juce::Rectangle<int> past(52 + 50 * 64 - 2, strip.getY(), 100, strip.getHeight());
        EXPECT_EQ(
            test::inkBetween(empty.getClippedImage(past), fullSong.getClippedImage(past)).pixels,
            0);
        // The counter-check to the zero above: the same comparison does see link 63, so drawing
        // really reaches this far right.
        const auto lastLink = lane::linkBox(strip, 63, 64).toNearestInt();
        EXPECT_GT(
            test::inkBetween(empty.getClippedImage(lastLink), fullSong.getClippedImage(lastLink))
                .pixels,
            20);
        setValue("seq.song", 0.0f);
    }
}

// ---- snapshots -------------------------------------------------------------------------------

class StepLaneSnapshots : public StepLanePaint
{
protected:
    void fullPattern()
    {
        setPattern([](Pattern& p) {
            p.length = 16;
            // Fills all 64 steps although only 16 play. The different moduli below make the marks
            // overlap: index 9, for instance, has dose and slide but no gate, since 9 % 5 is 4.
            p.lockedRows = lockNotes | lockOctave | lockSlide;
            p.knobLockSlot[0] = 1;
            for (int i = 0; i < stepsPerPattern; ++i)
            {
                auto& s = p.steps[i];
                s = Step{};
                // Steps of seven wrapped at 48 spread the notes over offsets -12 to 35: index 0
                // gives -12, index 5 gives 23 and index 7 wraps to -11.
                setStepNote(s, (i * 7) % 48 - 12);
                s.flags = static_cast<uint8_t>(i % 5 == 4 ? 0 : stepGate);
                if (i % 3 == 0)
                    s.flags |= stepDose;
                if (i % 4 == 1)
                    s.flags |= stepSlide;
                if (i % 6 == 2)
                    s.flags |= stepTie;
                if (i % 7 == 3)
                    s.flags |= stepLocked;
                s.mutateChance = static_cast<uint8_t>((i * 13) % 101);
                s.ratchet = static_cast<uint8_t>(1 + i % 4);
                // 0 means no lock on this step, so locked values run from 1 to 255. Even steps get
                // one (index 2 gives 1 + 74 = 75), odd steps stay without.
                s.knobValue[0] = static_cast<uint8_t>(i % 2 == 0 ? 1 + (i * 37) % 255 : 0);
            }
        });
        setBank([](PatternBankData& b) {
            // The links cover the label forms: a bare pattern number, repeats, and transposition
            // up and down. Pattern indices count from 0, so {2, 4, 5} reads "3 x4 +5".
            b.songLength = 5;
            b.song[0] = {0, 1, 0};
            b.song[1] = {2, 4, 5};
            b.song[2] = {1, 1, -3};
            b.song[3] = {0, 2, 0};
            b.song[4] = {6, 1, 0};
        });
        setValue("seq.song", 1.0f);
        onMessageThread([this] { lane->applyToolsChoice(lane::extraRowsItem); });
        tick();
    }
    // Every toggle on, so that their texts show beside their lights.
    void everyToggleOn()
    {
        click(lane->entryToggle());
        click(lane->knobToggle());
        click(cell(9, lane::pitch));
        forgetUndo();
    }
};

TEST_F(StepLaneSnapshots, EmptyFullSixtyFourStepsRecordingAndEntryInBothSkinsAndThreeLanguages)
{
    for (int skin = 0; skin < numSkins; ++skin)
    {
        const auto save = [skin](const juce::Image& image, const juce::String& scene) {
            // Only the writing is asserted. The picture itself is compared with nothing here; it
            // is there to be looked at.
            EXPECT_TRUE(
                test::writeSnapshot(image, "step-lane-" + scene + "-skin" + juce::String(skin)));
        };
        for (const auto* language : {"en", "ru", "es"})
        {
            onMessageThread([&] { test::useLanguageAndSkin(language, skin); });
            openLane();
            fullPattern();
            everyToggleOn();
            save(picture(), juce::String("full-") + language);
        }

        onMessageThread([&] { test::useLanguageAndSkin("en", skin); });
        openLane();
        onMessageThread([this] { lane->applyToolsChoice(lane::clearItem); });
        save(picture(), "empty");

        setPattern([](Pattern& p) {
            p.length = 64;
            for (int i = 0; i < stepsPerPattern; ++i)
            {
                p.steps[i] = Step{};
                // Rising notes give each page a different first column: indices 0, 16 and 32 have
                // offsets -12, 4 and 20, while index 48 wraps back to -12.
                setStepNote(p.steps[i], i % 48 - 12);
            }
        });
        test::SnapshotSheet pages(laneWidth + 20, 4 * (laneHeight + 10) + 10, juce::Colours::black);
        int lastTop = grid().getBottom();
        for (int page = 0; page < 4; ++page)
        {
            click(lane->pageButton(page));
            const auto image = picture();
            // Each page shows its own notes: the first column's bar is higher page by page
            // (until the notes wrap at step 48).
            int top = grid().getBottom();
            const int x = juce::roundToInt(columnX(0));
            // Scans upwards and overwrites top at each bright pixel, so the highest one remains.
            // Smaller y is higher, hence the EXPECT_LT below. Page 0 has no page to compare with,
            // and page 3 is left out for the wrap.
            for (int y = grid().getBottom() - 4; y > grid().getY(); --y)
            {
                const auto c = image.getPixelAt(x, y);
                if (c.getRed() + c.getGreen() + c.getBlue() > 450) // a bright note bar
                    top = y;
            }
            if (page > 0 && page < 3)
            {
                EXPECT_LT(top, lastTop) << "page " << page;
            }
            lastTop = top;
            pages.add(image);
            pages.newRow();
        }
        save(pages.image(), "64-steps");

        // Recording: KNOB on, the sequencer on step 5 of the pattern shown, song links lit.
        openLane();
        fullPattern();
        click(lane->knobToggle());
        // Pattern index 0 stands in links 0 and 3 of the song, so these are the two boxes that
        // light up.
        playing(true, 5, 0);
        tick();
        save(picture(), "recording");
        playing(false);

        // Entry: ENTRY on, the frame on step 9.
        openLane();
        click(lane->entryToggle());
        click(cell(9, lane::pitch));
        save(picture(), "entry");
    }
}

} // namespace
} // namespace voskar
