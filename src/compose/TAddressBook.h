#pragma once

// The addresses offered when writing mail. Filled from the UUPC aliases file at start-up.
void LoadAliases();
