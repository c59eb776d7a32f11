#pragma once
namespace pugi {
class xml_document;
}

// The parsed level spreadsheets, kept for the whole run.
extern pugi::xml_document* m_doc_stage_item;
extern pugi::xml_document* m_doc_stage_endless;

// Deletes both documents (if loaded) and clears the pointers.
void freeLevelDocuments();
