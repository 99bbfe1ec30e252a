/*
 * Shows in one read-only grid the files attached to an entry invoice and those attached to its
 * payable titles, and opens the one clicked. Abre must run first: it loads the list for one
 * invoice and reports whether there is anything to show. A click on the file column goes to
 * AbreArquivo, which uses the row's TIPO and ID_ANEXO to fetch the contents from the right table.
 * AbreArquivoAnexo then writes the file out and hands it to the desktop, under the same rules as
 * in the title editor.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"

// Only prepares the query and the grid; no data is read until Abre supplies :NOTA. The first
// SELECT names the columns for the whole union, so the others must return the same five columns in
// the same order. TIPO is 'N' for a file of the invoice and 'T' for one of a title.
TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada")),
      Q_Anexos(&Data_Base(), "Q_Anexos"),
      DS_Anexos(&Q_Anexos) {
    SetCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    SetClientWidth(640);
    SetClientHeight(320);
    // The invoice's files, then those of its titles: paid directly (no due-date rows, not through a
    // cattle settlement), through its due-date rows, or through a settlement that includes it.
    Q_Anexos.SQL().SetText(QStringLiteral(
        "SELECT 'N' TIPO, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS A\n"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
        "UNION ALL\n"
        "SELECT 'T', A.ID_TITULO_PAGAR_ANEXOS, 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
        "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        "SELECT 'T', A.ID_TITULO_PAGAR_ANEXOS, 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VELDA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
        "UNION ALL\n"
        "SELECT 'T', A.ID_TITULO_PAGAR_ANEXOS, 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VELDA_PEC.ACERTO_FORMA_PAGAMENTO F ON F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VELDA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = F.ID_ACERTO\n"
        " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    cxGridAnexos = new ui::DBGrid(this, QStringLiteral("cxGridAnexos"), this);
    cxGridAnexos->SetBounds(8, 44, 624, 268);
    cxGridAnexos->SetDataSource(&DS_Anexos);
    cxGridAnexos->SetReadOnly(true);
    cxGridAnexos->SetOptions(cxGridAnexos->Options() | ui::dgRowSelect);
    // TIPO and ID_ANEXO get no column, but AbreArquivo reads them from the current row.
    for (const auto& [campo, titulo, largura] : {std::tuple{"ORIGEM", "Origem", 170}, std::tuple{"DESCRICAO", "Descrição", 250},
                                                 std::tuple{"NOME_ARQUIVO", "Arquivo", 180}}) {
        auto* c = cxGridAnexos->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // The file column is a link.
    cxGridAnexos->OnCellClick = [this](ui::DBGridColumn* c) {
        if (c && c->FieldName == QLatin1String("NOME_ARQUIVO")) AbreArquivo();
    };
}

// Can be called again for another invoice: closing first makes the new number take effect. It
// returns false when neither the invoice nor its titles have files, so the caller can tell an
// empty list.
bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(const QVariant& sequencialNotaEntrada) {
    Q_Anexos.Close();
    Q_Anexos.ParamByName(QStringLiteral("NOTA"))->SetValue(sequencialNotaEntrada);
    Q_Anexos.Open();
    return !Q_Anexos.IsEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivo() {
    // A click before Abre or on an empty list has no row to open.
    if (!Q_Anexos.Active() || Q_Anexos.IsEmpty()) return;
    const QVariant id = Q_Anexos.FieldByName(QStringLiteral("ID_ANEXO"))->Value();
    // The id alone is ambiguous because it comes from two tables: 12 with 'N' is a row of
    // NOTA_ENTRADA_ANEXOS, 12 with 'T' one of TITULO_PAGAR_ANEXOS.
    const bool daNota = Q_Anexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
    data::Query q(&Data_Base(), "Q_ArquivoAnexo");
    // Both statements return the name, then the contents, and take the same :ID, so the code below
    // serves either table.
    q.SQL().SetText(daNota ? QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS\n"
                                            " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID")
                           : QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM VELDA_FIN.TITULO_PAGAR_ANEXOS\n"
                                            " WHERE ID_TITULO_PAGAR_ANEXOS = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(id);
    q.Open();
    if (q.IsEmpty()) return;
    AbreArquivoAnexo(q.Fields(0)->AsString(), q.Fields(1)->AsBytes(), id);
}
