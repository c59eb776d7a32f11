// The zombie puzzle's touches: pickups, the zombie buttons, the drag and the
// drop, the zombie group, and the buttons of the pause menu, the shop, the
// level help and the speed toggle.

#include <cmath>
#include <string>

#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cZombieDrop.h"
#include "game/actors/cZombieManager.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/cItemTutorial.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "StateMinigameZombie";
constexpr const char* kSpawnPrefix = "btn_spawn";
constexpr float kConfirmAbove = 70.f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.5f;


// The kind of a zombie button (its tag), or -1 for another widget.
int spawnKind(engine::Widget* sender) {
    if (sender->name().compare(0, std::char_traits<char>::length(kSpawnPrefix), kSpawnPrefix) != 0) return -1;
    const int kind = sender->tag();
    if (kind < 0 || kind >= PUZZLE_ZOMBIE_KINDS) {
        engine::Log::error(kTag, "zombie button %s has tag %d, no zombie kind", sender->name().c_str(), kind);
        return -1;
    }
    return kind;
}

// An index below n from a fraction of the engine's generator, which may be exactly 1.
int drawIndex(int n) {
    const int i = static_cast<int>(lawnRandom() * static_cast<float>(n));
    return i < n ? i : n - 1;
}

}  // namespace

void StateMinigameZombie::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || !sender) return;
    if (type == engine::TouchEventType::Cancelled) {
        if (m_isDragging) {
            EndDrag();
            ResetDrag();
        }
        return;
    }
    const std::string& name = sender->name();
    if (sender == m_rootWidget) {
        if (type == engine::TouchEventType::Began) {
            const engine::Vec2 at = sender->touchBeganPosition();
            for (std::size_t i = 0; i < m_coins.size(); ++i) m_coins.at(i)->touchIt(at);
        } else if (type == engine::TouchEventType::Moved) {
            // A sweep collects every pickup it passes.
            const engine::Vec2 at = sender->touchMovedPosition();
            for (std::size_t i = 0; i < m_brainPool.size(); ++i) {
                cBrain* brain = m_brainPool.at(i);
                if (brain->isVisible()) brain->CheckHit(at);
            }
        } else if (type == engine::TouchEventType::Ended) {
            const engine::Vec2 at = sender->touchEndedPosition();
            for (std::size_t i = 0; i < m_brainPool.size(); ++i) {
                cBrain* brain = m_brainPool.at(i);
                if (brain->isVisible() && brain->CheckHit(at)) break;
            }
        }
        return;
    }
    if (sender == m_dragComponent) {
        if (!m_isDragging) return;
        if (type == engine::TouchEventType::Began) {
            UpdateDrag(sender->touchBeganPosition());
        } else if (type == engine::TouchEventType::Moved) {
            UpdateDrag(sender->touchMovedPosition());
        } else if (type == engine::TouchEventType::Ended) {
            EndDrag();
            m_dragComponent->setVisible(false);
            if (m_imgFocus) m_imgFocus->setVisible(false);
        }
        return;
    }
    const int kind = spawnKind(sender);
    if (kind >= 0) {
        const bool affordable = ZOMBIE_SPAWN_BRAIN[kind] <= s_num_brains;
        const bool otherSelected = !m_isDragging || m_dragKind != kind;
        if (type == engine::TouchEventType::Ended) {
            if (otherSelected) {
                if (affordable) {
                    BeginDrag(kind);
                    m_zombieDrop->setVisible(false);
                    if (m_dragComponent) m_dragComponent->setVisible(true);
                    if (m_imgFocus) {
                        m_imgFocus->setPosition(m_imgFocus->parent()->toNodeSpace(sender->toWorldSpace(
                            engine::Vec2(sender->size().width / 2, sender->size().height / 2))));
                        m_imgFocus->setVisible(true);
                    }
                }
            } else {
                ResetDrag();
            }
            playClickSound();
        } else if (type == engine::TouchEventType::Moved) {
            const engine::Vec2 at = sender->touchMovedPosition();
            if (sender->hitTest(at)) return;
            if (otherSelected) {
                ResetDrag();
                if (affordable) {
                    BeginDrag(kind);
                    if (m_imgFocus) {
                        m_imgFocus->setPosition(m_imgFocus->parent()->toNodeSpace(sender->toWorldSpace(
                            engine::Vec2(sender->size().width / 2, sender->size().height / 2))));
                        m_imgFocus->setVisible(true);
                    }
                }
            }
            if (m_isDragging) UpdateDrag(at);
        }
        return;
    }
    if (type != engine::TouchEventType::Ended) return;
    if (name == "btn_brain") {
        if (!IsBrainPlusShow()) {
            if (m_confirmButton) {
                const engine::Vec2 at = sender->toWorldSpace(
                    engine::Vec2(sender->size().width / 2, sender->size().height / 2));
                m_confirmButton->show(this, static_cast<int>(at.x), static_cast<int>(at.y - kConfirmAbove));
                if (m_confirmButton->parent() == this) reorderChild(m_confirmButton.get(), Z_OVERLAY);
            }
        } else {
            ShowShopItem(true);
        }
        playClickSound();
    } else if (name == "btn_pause") {
        ShowIGM(true);
        playClickSound();
    } else if (name == "btn_coin_shop") {
        playClickSound();
        ShowShop(true);
    } else if (name == "panel_progress") {
        ShowTutorial(true, cItemTutorial::TYPE_LEVEL_HELP);
        playClickSound();
    } else if (name == "btnSpeedUp") {
        playClickSound();
        if (m_game_speed == 1) {
            m_game_speed = 2;
            if (m_btnSpeedUp)
                m_btnSpeedUp->run(engine::RepeatForever::create(
                    engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                             engine::ScaleTo::create(kPulseSeconds, 1.f))));
        } else {
            m_game_speed = 1;
            if (m_btnSpeedUp) {
                m_btnSpeedUp->stopAllActions();
                m_btnSpeedUp->setScale(1.f);
            }
        }
    }
}

// --- drag and drop --------------------------------------------------------------------------

void StateMinigameZombie::GetRowColFromPos(engine::Vec2 point, int& row, int& col) const {
    row = col = -1;
    const int columnWidth = static_cast<int>(m_dragArea.size.width / NUM_COLUMNS);
    const int laneHeight = static_cast<int>(m_dragArea.size.height / NUM_LANES);
    // A point outside the drop surface is on no cell: truncation toward zero
    // would count a point up to a column left of it, or a row above it, as on the board.
    if (columnWidth <= 0 || laneHeight <= 0 || !m_dragArea.contains(point)) return;
    const int c = static_cast<int>(std::floor((point.x - m_dragArea.minX()) / static_cast<float>(columnWidth)));
    const int r = static_cast<int>(
        std::floor(NUM_LANES - (point.y - m_dragArea.minY()) / static_cast<float>(laneHeight)));
    if (isColumnOnBoard(c) && c >= s_level_info.m_line) col = c;
    if (isLaneOnBoard(r)) row = r;
}

void StateMinigameZombie::SetCellFocus(int row, int col) {
    m_focusRow = row;
    m_focusCol = col;
    if (row == -1 || col == -1) {
        ShowHighLight(false);
        return;
    }
    const float columnWidth = static_cast<float>(static_cast<int>(m_dragArea.size.width / NUM_COLUMNS));
    const float laneHeight = static_cast<float>(static_cast<int>(m_dragArea.size.height / NUM_LANES));
    if (m_colHighlight && m_colHighlight->parent()) {
        const engine::Vec2 at = m_colHighlight->parent()->toNodeSpace(
            engine::Vec2(m_dragArea.minX() + columnWidth * static_cast<float>(col), 0.f));
        m_colHighlight->setPositionX(at.x);
    }
    if (m_rowHighlight && m_rowHighlight->parent()) {
        const engine::Vec2 at = m_rowHighlight->parent()->toNodeSpace(
            engine::Vec2(0.f, m_dragArea.minY() + laneHeight * static_cast<float>(NUM_LANES - 1 - row)));
        m_rowHighlight->setPositionY(at.y);
    }
    ShowHighLight(true);
}

void StateMinigameZombie::ShowHighLight(bool show) {
    if (m_colHighlight) m_colHighlight->setVisible(show);
    if (m_rowHighlight) m_rowHighlight->setVisible(show);
}

void StateMinigameZombie::BeginDrag(int kind) {
    m_dragKind = kind;
    m_isDragging = true;
    m_focusRow = m_focusCol = -1;
    m_zombieDrop->ChangeZombieType(kind, this);
    m_zombieDrop->setVisible(true);
    m_zombieDrop->setTag(kind);
}

void StateMinigameZombie::UpdateDrag(engine::Vec2 point) {
    if (!m_isDragging) return;
    int row = -1, col = -1;
    GetRowColFromPos(point, row, col);
    if (row != m_focusRow || col != m_focusCol) SetCellFocus(row, col);
    m_zombieDrop->setPosition(point);
}

void StateMinigameZombie::ResetDrag() {
    m_isDragging = false;
    m_focusRow = m_focusCol = -1;
    m_zombieDrop->setVisible(false);
    if (m_dragComponent) m_dragComponent->setVisible(false);
    if (m_imgFocus) m_imgFocus->setVisible(false);
}

void StateMinigameZombie::EndDrag() {
    m_isDragging = false;
    m_zombieDrop->setVisible(false);
    ShowHighLight(false);
    const int row = m_focusRow, col = m_focusCol;
    if (row < 0 || col < 0) return;
    const int kind = m_zombieDrop->tag();
    if (kind < 0 || kind >= PUZZLE_ZOMBIE_KINDS) return;
    // The price was tested when the kind was chosen, and brains only grow
    // since; a drop is still refused rather than let the brains go below 0.
    if (ZOMBIE_SPAWN_BRAIN[kind] > s_num_brains) {
        engine::Log::error(kTag, "a kind %d drop with %d brains, short of its price; nothing sent", kind,
                           s_num_brains);
        return;
    }
    if (kind == KIND_GROUP) {
        ShowTutorial(true, cItemTutorial::TYPE_GROUP_NOTICE);
        SpawnZombie(ZOMBIE_NORMAL, row, col, true);
        SpawnZombieGroup();
    } else {
        SpawnZombie(kind, row, col, false);
    }
    s_num_brains -= ZOMBIE_SPAWN_BRAIN[kind];
    SetNumBrain(s_num_brains);
    cSoundManagement::GetInstance()->playSound(SOUND_FERTILIZER);
}

// --- sending zombies ------------------------------------------------------------------------------

cZombie* StateMinigameZombie::SpawnZombie(int type, int row, int col, bool isFlag) {
    cZombie* zombie = createZombie(type, row, col, isFlag);
    if (!zombie) return nullptr;
    zombie->m_isInGame = false;
    if (cRowBatchNode* lane = laneNode(row)) lane->addChild(zombie, Z_ZOMBIE);
    m_zombies.add(zombie);
    ScoreManager::getInstance()->ZombieSpawn(type);
    return zombie;
}

cZombie* StateMinigameZombie::SpawnZombie(int type, int lane) {
    cZombie* zombie = createZombie(type, lane, false);
    if (!zombie) return nullptr;
    zombie->m_isInGame = false;
    if (cRowBatchNode* node = laneNode(lane)) node->addChild(zombie, Z_ZOMBIE);
    m_zombies.add(zombie);
    ScoreManager::getInstance()->ZombieSpawn(type);
    return zombie;
}

void StateMinigameZombie::SpawnZombieGroup() {
    // 9 normal, 3 bucket and 2 pot zombies, in that order, drawn without
    // replacement; lanes drawn from those with room left.
    std::vector<int> types;
    types.insert(types.end(), 9, 0);
    types.insert(types.end(), 3, 1);
    types.insert(types.end(), 2, 2);
    std::vector<int> lanes;
    std::vector<int> room;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        lanes.push_back(lane);
        room.push_back(GROUP_LANE_ROOM);
    }
    for (int i = 0; i < GROUP_SIZE && !types.empty() && !lanes.empty(); ++i) {
        const int t = drawIndex(static_cast<int>(types.size()));
        const int type = types[static_cast<std::size_t>(t)];
        types[static_cast<std::size_t>(t)] = types.back();
        types.pop_back();
        const int l = drawIndex(static_cast<int>(lanes.size()));
        const int lane = lanes[static_cast<std::size_t>(l)];
        if (--room[static_cast<std::size_t>(l)] == 0) {
            lanes[static_cast<std::size_t>(l)] = lanes.back();
            room[static_cast<std::size_t>(l)] = room.back();
            lanes.pop_back();
            room.pop_back();
        }
        SpawnZombieInGroup(type, lane);
    }
    cSoundManagement::GetInstance()->playSound(SOUND_HUGE_WAVE);
}

cZombie* StateMinigameZombie::SpawnZombieInGroup(int type, int lane) {
    cZombie* zombie = cZombieManager::GetInstance()->GetZombie(type);
    if (!zombie) return nullptr;
    zombie->ResetLane(lane);
    if (cRowBatchNode* node = laneNode(lane)) node->addChild(zombie, Z_ZOMBIE);
    m_zombies.add(zombie);
    ScoreManager::getInstance()->ZombieSpawn(type);
    return zombie;
}
