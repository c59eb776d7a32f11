#include "core/LevelFiles.h"

#include <pugixml.hpp>

pugi::xml_document* m_doc_stage_item = nullptr;
pugi::xml_document* m_doc_stage_endless = nullptr;

void freeLevelDocuments() {
    delete m_doc_stage_item;
    m_doc_stage_item = nullptr;
    delete m_doc_stage_endless;
    m_doc_stage_endless = nullptr;
}
