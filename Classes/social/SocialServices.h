#pragma once

// Puts every global of the lives, scores, social bridge, ads and host bridge
// back as at load: completion tables and their counter, the managers'
// instances, the pending video callbacks and the settings read (tests).
void resetSocialServices();
