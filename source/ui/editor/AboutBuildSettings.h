#pragma once

// What the About card says and where its links lead, all in one place: settings of the build,
// as a release names its own site and address. The texts are English source texts; the card
// passes the subtitle, tagline and notice through the translation tables, so a release that
// changes them adds their translations too. The link texts are shown as they stand.
//
// A release build sets them here or passes them as compile definitions.

#ifndef VOSKAR_ABOUT_SUBTITLE
#define VOSKAR_ABOUT_SUBTITLE "Monophonic acid-bass synthesizer: VST3, CLAP and standalone"
#endif
#ifndef VOSKAR_ABOUT_TAGLINE
#define VOSKAR_ABOUT_TAGLINE "Acid bass from the hot zone"
#endif
#ifndef VOSKAR_ABOUT_NOTICE
#define VOSKAR_ABOUT_NOTICE "Copyright 2026 KELDORANVISTRUM. All rights reserved."
#endif
#ifndef VOSKAR_ABOUT_WEBSITE_TEXT
#define VOSKAR_ABOUT_WEBSITE_TEXT "keldoranvistrum.com"
#endif
#ifndef VOSKAR_ABOUT_WEBSITE_URL
#define VOSKAR_ABOUT_WEBSITE_URL "https://keldoranvistrum.com/voskar"
#endif
#ifndef VOSKAR_ABOUT_SUPPORT_TEXT
#define VOSKAR_ABOUT_SUPPORT_TEXT "support@keldoranvistrum.com"
#endif
#ifndef VOSKAR_ABOUT_SUPPORT_URL
#define VOSKAR_ABOUT_SUPPORT_URL "mailto:support@keldoranvistrum.com"
#endif

namespace voskar
{

struct AboutSettings
{
    const char* subtitle = "";
    const char* tagline = "";
    const char* notice = "";
    const char* websiteText = "";
    const char* websiteUrl = "";
    const char* supportText = "";
    const char* supportUrl = "";
};

inline constexpr AboutSettings buildAboutSettings{
    VOSKAR_ABOUT_SUBTITLE,     VOSKAR_ABOUT_TAGLINE,     VOSKAR_ABOUT_NOTICE,
    VOSKAR_ABOUT_WEBSITE_TEXT, VOSKAR_ABOUT_WEBSITE_URL, VOSKAR_ABOUT_SUPPORT_TEXT,
    VOSKAR_ABOUT_SUPPORT_URL,
};

} // namespace voskar
