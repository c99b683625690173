// Preset files: what a save writes, what the reader takes from a file, the scan of the user
// folder, import and export, and files that must never be read or written.

#include "presets/PresetValueXml.h"
#include "presets/UserPresetFixture.h"

namespace voskar::test
{
namespace
{

// Puts real preset files through a processor's PresetManager and through readPresetFile, then
// compares the disk and the manager's list with literal expectations. A test writes its files into
// the preset folder or the scratch folder, or lets a save, an import or an export write them.
// Files placed in the preset folder by hand need rescan() before userList() is checked, while
// saves and imports are expected to list their result at once. Manager calls that change something
// run through onMessageThread. The two XML helpers reduce an element to the order of its
// attributes and child tags, since that order is part of what is checked.
juce::StringArray attributeNames(const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add(element.getAttributeName(i));
    return names;
}

// Runs of equal neighbouring tags collapse into one entry, but a tag that returns after another is
// listed again: PARAM, PARAM, EXTRA, PARAM gives PARAM, EXTRA, PARAM. A comparison with three tags
// therefore also proves that the groups are not interleaved.
juce::StringArray childTags(const juce::XmlElement& element)
{
    juce::StringArray tags;
    for (const auto* child : element.getChildIterator())
        if (tags.isEmpty() || tags[tags.size() - 1] != child->getTagName())
            tags.add(child->getTagName());
    return tags;
}

using PresetFiles = UserPresetTest;

// Follows one preset through its whole life: saved, parsed back as plain XML, loaded through the
// manager and saved again under the same name.
TEST_F(PresetFiles, ASavedPresetIsWrittenInTheFileFormatAndLoadsBack)
{
    auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
    onMessageThread([&] { cutoff->setValueNotifyingHost(0.3137f); });
    // Read back from the parameter instead of computed from 0.3137, so whatever the parameter does
    // to the value is already part of the expectation.
    const float saved = cutoff->convertFrom0to1(cutoff->getValue());
    // The spaces around the name must be trimmed before it becomes both the file name and the
    // preset attribute; the checks below use "Night Bass" for each.
    ASSERT_TRUE(onMessageThread([&] { return manager().saveUserPreset("  Night Bass  ", ""); }));

    const auto file = folder().getChildFile("Night Bass.vskpreset");
    ASSERT_TRUE(file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // With the CR LF pairs taken out, a line feed that is still found must have stood alone.
    EXPECT_EQ(text.replace("\r\n", "").indexOfChar('\n'), -1) << "every line ends in CR LF";

    const auto root = juce::parseXML(text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(attributeNames(*root), juce::StringArray({"version", "preset"}));
    EXPECT_EQ(root->getStringAttribute("preset"), "Night Bass");
    EXPECT_EQ(childTags(*root), juce::StringArray({"PARAM", "EXTRA", "META"}));

    // Every ranged parameter in the processor's order, main. ones included, at four decimals.
    int index = 0;
    // Walks the PARAM elements and the processor's parameters in step. A surplus PARAM would index
    // past the end of the JUCE array, which yields null and trips the assertion below.
    for (const auto* param : root->getChildWithTagNameIterator("PARAM"))
    {
        auto* expected =
            dynamic_cast<juce::RangedAudioParameter*>(processor->getParameters()[index++]);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(param->getStringAttribute("id"), expected->getParameterID());
    }
    // Catches the opposite case, a file that stops before the last parameter.
    EXPECT_EQ(index, processor->getParameters().size());
    const auto* cutoffParam = root->getChildByAttribute("id", "snd.flt.cutoff");
    ASSERT_NE(cutoffParam, nullptr);
    EXPECT_EQ(cutoffParam->getStringAttribute("value"), formatPresetValue(saved));
    // The text after the point is empty for a whole number, so "440" would pass as well as
    // "440.1234".
    EXPECT_LE(
        cutoffParam->getStringAttribute("value").fromFirstOccurrenceOf(".", false, false).length(),
        4);

    // Made from the factory preset Init: its metadata, marked as the user's.
    const auto* meta = root->getChildByName("META");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(
        attributeNames(*meta),
        juce::StringArray({"formatVersion", "category", "subcategory", "description", "synthesis",
                           "voicing", "range", "author", "descriptionRu", "descriptionEs", "genres",
                           "character", "macro1", "macro2", "macro3", "macro4"}));
    EXPECT_EQ(meta->getStringAttribute("category"), "User");
    EXPECT_EQ(meta->getStringAttribute("author"), "User");
    // The sentence is put together at save time from the name and description of the preset that
    // was current, here entry 0.
    EXPECT_EQ(meta->getStringAttribute("description"),
              "Made from Init. " + manager().getPresets()[0].meta.description);

    // Listed, current and clean; loading it brings the saved sound back.
    EXPECT_EQ(userList(), juce::StringArray({"User|Night Bass"}));
    // User presets follow the factory presets in the list, so the first of them sits at the index
    // equal to the factory count.
    const int listed = manager().getFactoryCount();
    EXPECT_EQ(manager().getCurrentIndex(), listed);
    EXPECT_EQ(manager().getCurrentName(), "Night Bass");
    EXPECT_FALSE(manager().isDirty());
    // Going to Init first makes the load after it a real change of preset, not a repeat of the
    // sound already set.
    onMessageThread([&] { manager().loadPreset(0); });
    ASSERT_TRUE(onMessageThread([&] { return manager().loadPreset(listed); }));
    // The file holds the value as rounded text, so an exact match cannot be asked for.
    EXPECT_NEAR(cutoff->convertFrom0to1(cutoff->getValue()), saved, 1.0e-3f);

    // Saving the name again replaces the file; a user preset's description is kept as it is.
    ASSERT_TRUE(onMessageThread([&] { return manager().saveUserPreset("Night Bass", ""); }));
    // The search is recursive, so a second copy in a subfolder would be counted too.
    EXPECT_EQ(folder().findChildFiles(juce::File::findFiles, true).size(), 1);
    // The source is now a user preset, so the second save must not put another "Made from" in
    // front of the text.
    EXPECT_EQ(manager().getPresets()[static_cast<size_t>(listed)].meta.description,
              "Made from Init. " + manager().getPresets()[0].meta.description);
    // Nothing is left of this name after trimming, and the save reports failure.
    EXPECT_FALSE(onMessageThread([&] { return manager().saveUserPreset("   ", ""); }));
}

// Outside Windows, juce::File::getChildFile takes a path starting with a tilde as one in the home
// directory, and ".." climbs to the parent. Both could carry a save out of the preset folder, so
// names and subfolders are tried with each.
TEST_F(PresetFiles, NamesAndFoldersNeverLeadOutOfThePresetFolder)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    struct Case
    {
        const char* name;
        const char* subfolder;
        bool saved;
        const char* file; // relative to the preset folder
    };
    // Tildes and separators are dropped from file names, so "a/b:c" becomes "abc", and "~~~", with
    // nothing left, falls back to "Preset". A leading tilde in a subfolder is dropped too, but a
    // subfolder that contains ".." makes the save fail.
    const Case cases[] = {
        {"~Bass", "", true, "Bass.vskpreset"}, {"~~~", "", true, "Preset.vskpreset"},
        {"a/b:c", "", true, "abc.vskpreset"},  {"Lead", "~Mine", true, "Mine/Lead.vskpreset"},
        {"Lead", "..", false, nullptr},        {"Lead", "~/..", false, nullptr},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(onMessageThread([&] { return manager().saveUserPreset(c.name, c.subfolder); }),
                  c.saved)
            << c.name << " in " << c.subfolder;
        if (c.file != nullptr)
            EXPECT_TRUE(folder().getChildFile(c.file).existsAsFile()) << c.name;
    }
    EXPECT_FALSE(home.getChildFile("Bass.vskpreset").exists());
    // This is where "Lead" would have landed had ".." been followed.
    EXPECT_FALSE(folder().getParentDirectory().getChildFile("Lead.vskpreset").exists());
    // Cleaning applies to the file name alone; the name stored in the preset and shown in the list
    // still has its tilde.
    EXPECT_TRUE(userList().contains("User|~Bass")) << "the preset keeps its name";

    // An imported "~Bass" stays inside too.
    const auto source = write(scratch().getChildFile("tilde.vskpreset"), presetText("~Bass"));
    // The target is named after the preset inside the file, not after the source file:
    // tilde.vskpreset arrives as Bass.vskpreset.
    EXPECT_EQ(onMessageThread([&] { return manager().importPresets({source}, "Imported"); }), 1);
    EXPECT_TRUE(folder().getChildFile("Imported/Bass.vskpreset").existsAsFile());
    EXPECT_FALSE(home.getChildFile("Bass.vskpreset").exists());
}

// Each row is written to the same scratch file and read into a Preset filled with marker values,
// which shows both what the reader sets and what it leaves alone.
TEST_F(PresetFiles, TheReaderTakesWhatAFileHoldsDefensively)
{
    const juce::String longName = juce::String::repeatedString("n", 100);
    struct Case
    {
        const char* what;
        juce::String text;
        bool read;
        // Left empty for the refused files, where the loop checks the marker name instead.
        std::function<void(const Preset&)> check;
    };
    // The first row shows the fallback for a missing name, the file name without its extension:
    // "file" for file.vskpreset.
    const Case cases[] = {
        {"no preset attribute", "<VOSKAR_PRESET/>", true,
         [](const Preset& p) { EXPECT_EQ(p.name, "file"); }},
        {"a long name", "<VOSKAR_PRESET preset=\"" + longName + "\"/>", true,
         [&](const Preset& p) { EXPECT_EQ(p.name, longName.substring(0, 64)); }},
        {"two META",
         R"(<VOSKAR_PRESET><META author="A" tempo="90"/><META voicing="Mono"/></VOSKAR_PRESET>)",
         true,
         [](const Preset& p) {
             // The last META counts and the two are not merged: author "A" and tempo "90" from the
             // first are gone, and the author is back at its default.
             EXPECT_EQ(p.meta.author, "User");
             EXPECT_EQ(p.meta.tempo, "");
             EXPECT_EQ(p.meta.voicing, "Mono");
         }},
        {"lists and numbers",
         R"(<VOSKAR_PRESET><META genres=" Acid House ;; Techno;" formatVersion=" 3x" category="X"/></VOSKAR_PRESET>)",
         true,
         [](const Preset& p) {
             // Entries are trimmed and empty ones dropped, so the double and the trailing
             // semicolon add nothing.
             EXPECT_EQ(p.meta.genres, juce::StringArray({"Acid House", "Techno"}));
             // Leading blanks are skipped and reading stops at the first character that is no
             // digit, so " 3x" gives 3.
             EXPECT_EQ(p.meta.formatVersion, 3);
             EXPECT_EQ(p.category, "User") << "the category comes from where the file lies";
         }},
        {"texts longer than 400 characters",
         "<VOSKAR_PRESET><META description=\"" + juce::String::repeatedString("d", 500) +
             "\" macro2=\"" + juce::String::repeatedString("m", 401) + "\" genres=\"" +
             juce::String::repeatedString("g", 398) + ";Techno\"/></VOSKAR_PRESET>",
         true,
         [](const Preset& p) {
             EXPECT_EQ(p.meta.description, juce::String::repeatedString("d", 400));
             EXPECT_EQ(p.meta.macro[1], juce::String::repeatedString("m", 400));
             // 398 letters and the semicolon make 399 characters, which leaves room for one more:
             // the "T" of Techno. Splitting before cutting would have kept the whole word.
             EXPECT_EQ(p.meta.genres,
                       juce::StringArray(juce::String::repeatedString("g", 398), "T"))
                 << "the list is cut as one text";
         }},
        {"no formatVersion", R"(<VOSKAR_PRESET><META author="A"/></VOSKAR_PRESET>)", true,
         [](const Preset& p) { EXPECT_EQ(p.meta.formatVersion, 1); }},
        {"the last extra child", R"(<VOSKAR_PRESET><EXTRA/><COMPARE/><OTHER/></VOSKAR_PRESET>)",
         true,
         [](const Preset& p) {
             // The last extra child wins here, unlike in the manager's restoreState, which applies
             // the first.
             ASSERT_NE(p.extra, nullptr);
             EXPECT_EQ(p.extra->getTagName(), "OTHER");
         }},
        {"values",
         R"(<VOSKAR_PRESET><PARAM id="a" value="1.5"/><PARAM id="b" value="nan"/><PARAM id="c"/>)"
         R"(<PARAM value="2"/><PARAM id="d" value="x"/><PARAM id="e" value="-inf"/></VOSKAR_PRESET>)",
         true,
         [](const Preset& p) {
             // An entry needs an id, a value attribute and a finite number. That drops b (nan), c
             // (no value), the one without an id and e (-inf), while "x" for d reads as 0 and is
             // kept.
             EXPECT_EQ(p.values, (ParameterValues{{"a", 1.5f}, {"d", 0.0f}}));
         }},
        {"another root", "<VOSKAR_STATE/>", false, {}},
        {"no XML", "VOSKAR_PRESET", false, {}},
        {"an internal entity",
         R"(<!DOCTYPE VOSKAR_PRESET [<!ENTITY a "b">]><VOSKAR_PRESET preset="&a;"/>)",
         false,
         {}},
    };
    for (const auto& c : cases)
    {
        const auto file = write(scratch().getChildFile("file.vskpreset"), c.text);
        Preset preset;
        // Both markers differ from what a read would give. The name shows that a refused file
        // leaves the preset alone, and the 7 shows that a file without formatVersion resets it to
        // 1.
        preset.name = "untouched";
        preset.meta.formatVersion = 7;
        EXPECT_EQ(readPresetFile(file, preset), c.read) << c.what;
        if (!c.read)
            EXPECT_EQ(preset.name, "untouched") << c.what;
        else if (c.check)
            c.check(preset);
        // The factory flag is judged just for files that were read; a refused file passes whatever
        // the flag holds.
        EXPECT_FALSE(preset.isFactory && c.read) << c.what;
    }

    // Bytes that are no UTF-8 text are refused, not decoded past their end.
    const auto bad = scratch().getChildFile("bad.vskpreset");
    // 0xC3 opens a two-byte UTF-8 sequence, but a quote follows where the second byte belongs. The
    // size passed below leaves out the literal's closing zero.
    const char bytes[] = "<VOSKAR_PRESET preset=\"\xC3\"/>";
    ASSERT_TRUE(bad.replaceWithData(bytes, sizeof(bytes) - 1));
    Preset preset;
    EXPECT_FALSE(readPresetFile(bad, preset));
}

// The same file meets three ways in, the reader, the folder scan and the import, and each has to
// turn it down.
TEST_F(PresetFiles, ADocumentTypeDeclarationIsRefusedAndTheFileItNamesNeverRead)
{
    // Placed beside the preset, where a parser that follows the SYSTEM name relative to the file
    // would find it.
    write(folder().getChildFile("secret.dtd"), R"(<!ENTITY leak "SECRET">)");
    const auto evil =
        write(folder().getChildFile("evil.vskpreset"),
              R"(<?xml version="1.0"?><!DOCTYPE VOSKAR_PRESET SYSTEM "secret.dtd">)"
              R"(<VOSKAR_PRESET preset="&leak;"><PARAM id="snd.flt.cutoff" value="500"/>)"
              "</VOSKAR_PRESET>");
    Preset preset;
    EXPECT_FALSE(readPresetFile(evil, preset));
    rescan();
    EXPECT_TRUE(userList().isEmpty()) << userList().joinIntoString(", ");
    EXPECT_EQ(onMessageThread([&] { return manager().importPresets({evil}, ""); }), 0);
}

// File names are chosen against the order of the preset names, and the folder also holds files the
// scan has to pass over: a wrong extension, text without markup and another root element.
TEST_F(PresetFiles, TheScanListsEveryPresetFileInOrderWithItsFolderAsCategory)
{
    writePreset("b.vskpreset", "Bass 10");
    writePreset("a.vskpreset", "Bass 2");
    // The extension is matched without regard to case.
    writePreset("UP.VSKPRESET", "Upper");
    write(folder().getChildFile("noname.vskpreset"), "<VOSKAR_PRESET/>");
    writePreset(".hidden.vskpreset", "Hidden");
    // For nested folders the innermost one names the category: Mine/Old becomes "User / Old".
    writePreset("Mine/Old/x.vskpreset", "Deep");
    writePreset("b/y.vskpreset", "In b");
    // "A" and "a" are two separate folders on a case-sensitive file system, which the expected
    // list relies on.
    writePreset("A/z.vskpreset", "In A");
    writePreset("a/z.vskpreset", "In a");
    writePreset("C/w.vskpreset", "In C");
    write(folder().getChildFile("notes.txt"), presetText("Not a preset file"));
    write(folder().getChildFile("broken.vskpreset"), "no markup at all");
    write(folder().getChildFile("state.vskpreset"), "<VOSKAR_STATE/>");
    // A link back up the tree must not send the scan round in circles.
    ASSERT_TRUE(folder().createSymbolicLink(folder().getChildFile("C/loop"), true));

    rescan();
    // The folder's own files come first, then the subfolders without regard to case, with "A"
    // before "a" as the tie-break. Numbers inside names compare by value, which puts "Bass 2"
    // ahead of "Bass 10".
    EXPECT_EQ(userList(),
              juce::StringArray({"User|Bass 2", "User|Bass 10", "User|Hidden", "User|noname",
                                 "User|Upper", "User / A|In A", "User / a|In a", "User / b|In b",
                                 "User / C|In C", "User / Old|Deep"}))
        << userList().joinIntoString(", ");
    // Each category appears once, in the order of the list.
    EXPECT_EQ(
        manager().getUserCategories(),
        juce::StringArray({"User", "User / A", "User / a", "User / b", "User / C", "User / Old"}));

    // A fresh instance lists them from its constructor on.
    auto other = makeProcessor();
    EXPECT_EQ(other->presetManager->getPresetCount(), manager().getPresetCount());
    EXPECT_EQ(other->presetManager->getCurrentIndex(), 0);
    destroyOnMessageThread(other);
}

// Covers the two tie-breaks of the sort: names equal but for case, and names that are fully equal.
TEST_F(PresetFiles, NamesDifferingInCaseSortByTheirTextAndEqualNamesByPath)
{
    // File paths run against the names' order, so a sort by path alone shows.
    writePreset("d.vskpreset", "Acid");
    writePreset("c.vskpreset", "acid");
    writePreset("b.vskpreset", "Twin");
    writePreset("a.vskpreset", "Twin");
    writePreset("e.vskpreset", "Twin");
    rescan();
    ASSERT_EQ(userList(), juce::StringArray({"User|Acid", "User|acid", "User|Twin", "User|Twin",
                                             "User|Twin"}));
    juce::StringArray files;
    const auto& presets = manager().getPresets();
    // User entries start right after the factory ones, so the loop skips exactly that many.
    for (size_t i = static_cast<size_t>(manager().getFactoryCount()); i < presets.size(); ++i)
        files.add(presets[i].file.getFileName());
    // "Acid" in d comes before "acid" in c, against the order of the paths. The three Twins were
    // written as b, a, e and come out as a, b, e.
    EXPECT_EQ(files, juce::StringArray({"d.vskpreset", "c.vskpreset", "a.vskpreset",
                                        "b.vskpreset", "e.vskpreset"}));
}

TEST_F(PresetFiles, ASaveCutsTheNameTo64CharactersAndOneImportIsListedAtOnce)
{
    // Four letters repeated 25 times make 100 characters, 36 over the limit.
    const auto longName = juce::String::repeatedString("Long", 25);
    ASSERT_TRUE(onMessageThread([&] { return manager().saveUserPreset(longName, ""); }));
    EXPECT_EQ(manager().getCurrentName(), longName.substring(0, 64));
    EXPECT_EQ(userList(), juce::StringArray("User|" + longName.substring(0, 64)));

    const auto source = write(scratch().getChildFile("lead.vskpreset"), presetText("Lead"));
    EXPECT_EQ(onMessageThread([&] { return manager().importPresets({source}, ""); }), 1);
    // The import shows up without a rescan() and at its sorted place, "Lead" before "Long", not at
    // the end.
    EXPECT_EQ(userList(), juce::StringArray("User|Lead", "User|" + longName.substring(0, 64)));
}

// Export is checked first, on Init, then one import call receives good, repeated, oversized, empty
// and missing files together.
TEST_F(PresetFiles, ImportCopiesPresetFilesUnderFreeNamesAndExportWritesAnyPreset)
{
    const auto exported = scratch().getChildFile("out/Init.vskpreset");
    const int size = manager().getPresetCount();
    // The index one past the end must be turned down before a file is created.
    EXPECT_FALSE(onMessageThread([&] { return manager().exportPreset(size, exported); }));
    EXPECT_FALSE(exported.exists());
    ASSERT_TRUE(onMessageThread([&] { return manager().exportPreset(0, exported); }));
    const auto root = juce::parseXML(exported);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(attributeNames(*root), juce::StringArray({"version", "preset"}));
    EXPECT_EQ(childTags(*root), juce::StringArray({"PARAM", "EXTRA", "META"}))
        << "Init lists its trim alone";
    const auto* meta = root->getChildByName("META");
    // An export keeps the preset's own category and author, whereas a save replaces both with
    // "User".
    EXPECT_EQ(meta->getStringAttribute("category"), "Init");
    EXPECT_EQ(meta->getStringAttribute("id"), "INIT");
    EXPECT_EQ(meta->getStringAttribute("author"), "KELDORANVISTRUM factory");

    // Exactly 4 MiB is accepted, one byte more is not.
    const auto padded = [&](const char* name, juce::int64 bytes) {
        auto text = presetText(name);
        const auto body = text.upToLastOccurrenceOf("</VOSKAR_PRESET>", false, false);
        const auto padding = static_cast<int>(bytes - text.getNumBytesAsUTF8());
        return write(scratch().getChildFile(juce::String(name) + ".vskpreset"),
                     body + juce::String::repeatedString(" ", padding) + "</VOSKAR_PRESET>");
    };
    const auto largest = padded("Largest", maxPresetFileBytes);
    const auto tooLarge = padded("Too large", maxPresetFileBytes + 1);
    ASSERT_EQ(largest.getSize(), maxPresetFileBytes);
    // readPresetFile accepts a preset without values, but the import does not, so this one must be
    // missing from the count.
    const auto valueless =
        write(scratch().getChildFile("valueless.vskpreset"), "<VOSKAR_PRESET preset=\"Empty\"/>");
    const auto source = write(scratch().getChildFile("lead.vskpreset"), presetText("Lead"));

    // Gives the checks at the end of the test a known current preset, to show that importing does
    // not select what it brings in.
    onMessageThread([&] { manager().setCurrent(0, "Init"); });
    const int count = onMessageThread([&] {
        return manager().importPresets({source, tooLarge, source, valueless, largest,
                                        scratch().getChildFile("missing.vskpreset")},
                                       "Imported");
    });
    // The two copies of Lead and Largest count; the oversized, the valueless and the missing file
    // are skipped without stopping the rest.
    EXPECT_EQ(count, 3);
    const auto imported = folder().getChildFile("Imported");
    EXPECT_EQ(imported.getChildFile("Lead.vskpreset").loadFileAsString(),
              source.loadFileAsString());
    // The second copy gets a free file name, yet its content stays equal to the source, name
    // included. That is why the list below shows "Lead" twice.
    EXPECT_EQ(imported.getChildFile("Lead(2).vskpreset").loadFileAsString(),
              source.loadFileAsString());
    EXPECT_EQ(imported.getChildFile("Largest.vskpreset").getSize(), maxPresetFileBytes)
        << "copied byte for byte";
    EXPECT_EQ(userList(), juce::StringArray({"User / Imported|Largest", "User / Imported|Lead",
                                             "User / Imported|Lead"}));
    EXPECT_EQ(manager().getCurrentIndex(), 0);
    EXPECT_EQ(manager().getCurrentName(), "Init");
}

// Program numbers are indices into the preset list, so they shift with each save and shrink when
// files disappear.
TEST_F(PresetFiles, TheHostsProgramListFollowsARescan)
{
    for (const char* name : {"One", "Two", "Three"})
        ASSERT_TRUE(onMessageThread([&] { return manager().saveUserPreset(name, ""); }));
    const int factory = manager().getFactoryCount();
    EXPECT_EQ(processor->getNumPrograms(), factory + 3);
    EXPECT_EQ(processor->getProgramName(factory), "One");
    // The list is sorted by name as One, Three, Two, so Two is at offset 2 and Three, though saved
    // last, at offset 1.
    EXPECT_EQ(processor->getProgramName(factory + 2), "Two");
    EXPECT_EQ(processor->getCurrentProgram(), factory + 1) << "the last save, Three, is current";

    folder().deleteRecursively();
    rescan();
    EXPECT_EQ(processor->getNumPrograms(), factory);
    // This number is now one past the last program, and the name falls back to "Init" there.
    EXPECT_EQ(processor->getProgramName(factory), "Init");
    // The current program was a user preset that no longer exists, so it has to move back into the
    // shorter list.
    EXPECT_GE(processor->getCurrentProgram(), 0);
    EXPECT_LT(processor->getCurrentProgram(), processor->getNumPrograms());
    onMessageThread([&] { processor->setCurrentProgram(0); });
    EXPECT_EQ(processor->getCurrentProgram(), 0);
}

} // namespace
} // namespace voskar::test
