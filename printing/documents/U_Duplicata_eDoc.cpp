/*
 * Runs the bill query held by the e-Doc screen and appends its text, with the note keys found, to
 * one shared list.
 */
#include "printing/documents/U_Duplicata_eDoc.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Query.h"

// Built on first use and kept until the program ends; a later push_back may move its entries, so
// hold no reference to one.
std::vector<TImpressaoDuplicataEDocRegistrada>& ImpressoesDuplicataEDoc() {
    static std::vector<TImpressaoDuplicataEDocRegistrada> registro;
    return registro;
}

void ImprimeDuplicataDramorEDoc(TF_eDoc** tela) {
    TImpressaoDuplicataEDocRegistrada impressao{QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_DRAMOR"), (*tela)->sql_impressao_duplicata,
                                      {}};
    data::Query Q(&Data_Base());
    Q.SQL().SetText(impressao.sql);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) impressao.notas << Q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    ImpressoesDuplicataEDoc().push_back(impressao);
}

EXPORTA_IMPRESSAO_DUPLICATA_EDOC(EX_EDOC_IMPRESSAO_DUPLICATA_DRAMOR, ImprimeDuplicataDramorEDoc)
