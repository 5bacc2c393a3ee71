#pragma once

// Qt's own texts (the file chooser, standard buttons, the text fields' menu) in the app's one language, Simplified
// Chinese, whatever the system's locale.
namespace QtTexts {
// Loads Qt's Chinese catalogue once per process, before the first widget so no language change goes round. Where
// the catalogue is missing the texts stay English and standard error says so once.
void install();
} // namespace QtTexts
