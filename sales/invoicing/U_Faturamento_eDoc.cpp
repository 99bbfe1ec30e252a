// The invoicing screen's road into the electronic-document manager: the ticked loading lists, which
// must all be invoiced ("F") or authorised ("I"), go under key 14 with their child lists, and the
// company's manager works on them until the user closes it.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "sales/invoicing/U_Faturamento.h"

namespace {

// The child lists of the lists stored under key 14.
QVariantList RomaneiosFilhos() {
    data::Query Q_RomaneioMestre(&Data_Base(), QStringLiteral("Q_RomaneioMestre"));
    Q_RomaneioMestre.SQL().Add(QStringLiteral(
        "SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO_MESTRE IN "
        "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14) ORDER BY SEQUENCIAL_ROMANEIO"));
    Q_RomaneioMestre.Open();
    QVariantList filhos;
    for (; !Q_RomaneioMestre.Eof(); Q_RomaneioMestre.Next())
        filhos << Q_RomaneioMestre.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    return filhos;
}

}  // namespace

void TF_Faturamento::b_eDocClick(ui::Component&) {
    if (QuantidadeRomaneiosSelecionados() == 0) {
        ui::MessageDlg(QStringLiteral("Selecione um romaneio para continuar."), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    LimpaClausulaIn(14);
    // Ticked rows in the grid's view order, read from the rows' values.
    auto& view = *cxGrid1DBTableView1;
    const int marca = cxRomaneio->Index();
    const int numero = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    const int tipo = view.GetColumnByFieldName(QStringLiteral("TIPO_ROMANEIO"))->Index();
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() != 1) continue;
        const QString situacao = view.DataController.Values(registro, tipo).toString();
        if (situacao != QLatin1String("F") && situacao != QLatin1String("I")) {
            ui::MessageDlg(QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação "
                                          "\"Faturado\" ou \"Autorizado\"."),
                           ui::mtWarning, {ui::mbOK});
            // The lists before it stay selected, without holding the session's transaction.
            Data_Base().CommitAtOnce();
            rtl::Abort();
        }
        InsereClausulaIn(14, view.DataController.Values(registro, numero));
    }
    for (const QVariant& filho : RomaneiosFilhos()) InsereClausulaIn(14, filho);
    // The manager only reads the selection: committed at once.
    Data_Base().CommitAtOnce();

    IImplementsEdoc* edoc =
        CriaGerenciadorEDoc(0, Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    {
        // The manager is released and the panels' flag cleared also when the manager fails.
        struct Libera {
            TF_Faturamento* tela;
            IImplementsEdoc* edoc;
            ~Libera() {
                if (auto* componente = dynamic_cast<ui::Component*>(edoc)) componente->Free();
                tela->SetExibindoNotasPaineis(0);
                // The manager empties the selection as it leaves: that too is committed at once.
                try {
                    Data_Base().CommitAtOnce();
                } catch (...) {
                }
            }
        } libera{this, edoc};
        if (FparametroControleDataFaturamento == 1)
            edoc->parametroControleDataFaturamento(1, rtl::DateToStr(DataFaturamentoControleEdit->Date()),
                                                   EmpresaCombo());
        edoc->gerenciarRomaneio();
    }
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
    empresa = EmpresaCombo() == 0 ? EmpresaAtual() : EmpresaCombo();
    AtualizaRomaneios(0);
}
