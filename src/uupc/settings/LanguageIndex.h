#pragma once

// The user-interface language, 0 to 14, from WIN.INI [intl] sLanguage, read
// afresh on each call; 0 (English) for any language without translated texts.
int LanguageIndex();
