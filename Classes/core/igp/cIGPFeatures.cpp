#include "core/igp/cIGPFeatures.h"

#include "core/createWithInit.h"

cIGPFeatures* cIGPFeatures::create(int language) {
    cIGPFeatures* features = createWithInit<cIGPFeatures>();
    if (features) features->SetLanguage(language);
    return features;
}

bool cIGPFeatures::init() {
    if (!cDialogConfirm::init()) return false;
    setTypeDialog(19);  // a yes/no question ...
    setText("Leave the game?");  // ... of its own
    // An answer closes the dialog, ready to be shown again.
    setHandle([this](int answer) {
        setVisible(true);
        removeFromParent(false);
        if (m_callback) m_callback(answer == ANSWER_YES ? CODE_EXIT : CODE_CANCEL);
    });
    return true;
}
