#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/cState.h"

namespace engine {
class ImageView;
class Node;
}  // namespace engine

// The featured-games dialog, which is also the menus' exit prompt. It shows
// one game's picture at a time and changes it by itself every few seconds;
// "btn_prev" and "btn_next" step through the games, "btn_try" (or a tap on
// the picture) opens the link of the game shown, "btn_exit" asks the owner to
// leave the game and "btn_cancel" closes the dialog. The owner's handler gets
// the pressed button's code (Code) after the dialog has done its part.
//
// What is featured comes from three files under "igp/", read once at
// creation: PARAMS_FILE ("count" games, a change every "time" seconds),
// LINKS_FILE and IMAGES_FILE (each game's link and sprite-frame picture, by
// the id "IGP_<n>" of the n-th game, in any order). They are outside input
// (PromotionChecks.h): the count is clamped to 0..MAX_PROMOTED_GAMES, the time
// to MIN_CHANGE_SECONDS..MAX_CHANGE_SECONDS, and only "https://" and
// "market://" links are opened. Without a game the picture stays empty, the
// steps and the link do nothing, and the five buttons still answer.
//
// A menu creates it once with create(language), keeps it, gives it its
// handler with SetCallback, shows it by adding it and closes it with Hide.
class cIGPFeatures : public cState {
  public:
    using Callback = std::function<void(int code)>;
    enum Code { CODE_EXIT = 0, CODE_CANCEL = 1, CODE_TRY = 2, CODE_NEXT = 3, CODE_PREVIOUS = 4 };

    static constexpr const char* LAYOUT = "IGPFeature.ExportJson";
    static constexpr const char* FOLDER = "igp";
    static constexpr const char* PARAMS_FILE = "igp/IGPParams_Android.xml";
    static constexpr const char* LINKS_FILE = "igp/IGPLink_Android.xml";
    static constexpr const char* IMAGES_FILE = "igp/IGPImageName_Android.xml";
    static constexpr int SHOW_Z_ORDER = 88;

    // The dialog with the images of that language; null when the layout is missing.
    static cIGPFeatures* create(int language);
    // The same, leaving the layout's own images.
    static cIGPFeatures* create();
    // The one that getInstance() makes; nothing in the game uses it.
    static cIGPFeatures* getInstance();
    static void destroyInstance();

    ~cIGPFeatures() override;

    bool init() override { return init(LAYOUT); }
    virtual bool init(const char* layoutFile);

    // Loads the title's and the three captions' images of that language.
    void SetLanguage(int language);
    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    // Adds the dialog to parent at SHOW_Z_ORDER unless it has a parent already.
    void show(engine::Node* parent, Callback callback);

    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;
    void IGPTouchEvent(engine::Widget* sender, engine::TouchEventType type);

    // Shows the next game and plans the change after it.
    void ChangeGameFeatures();
    void Next();
    void Previous();
    void OpenIGPLink();

    void LoadAllParams();
    void LoadGlobalParams();
    void LoadLinkList();
    void LoadImageList();

    int getCurrentFeature() const { return m_currentFeature; }
    int getFeatureCount() const { return m_featureCount; }
    float getChangeTime() const { return m_changeTime; }
    int getLanguage() const { return m_language; }
    const std::vector<std::string>& getLinks() const { return m_links; }
    const std::vector<std::string>& getImages() const { return m_images; }
    engine::ImageView* getGameImage() const { return m_imgGame; }

  private:
    // Fills entry n-1 of `out` with the "data" of the first `element` whose id is "IGP_<n>".
    void loadIdList(const char* file, const char* element, std::vector<std::string>& out);
    void showCurrentPicture();
    void call(int code);

    static cIGPFeatures* s_instance;

    int m_currentFeature = 0;
    Callback m_callback;
    engine::ImageView* m_imgGame = nullptr;  // inside the layout
    int m_featureCount = 0;
    float m_changeTime = 0.f;
    std::vector<std::string> m_links;
    std::vector<std::string> m_images;
    int m_language = 0;
};
