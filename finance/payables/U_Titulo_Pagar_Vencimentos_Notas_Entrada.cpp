/*
 * Shows, in a read-only grid, the payable titles that belong to one incoming invoice. The
 * constructor prepares the statement, the grid and the number formats but reads nothing. The
 * caller sets pb_Sequencial_Nota_Entrada before showing the form, and FormShow binds it and opens
 * the query.
 */
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada")),
      Q_Vencimentos(&Data_Base(), "Q_Vencimentos"),
      DS_Vencimentos(&Q_Vencimentos) {
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    SetClientWidth(900);
    SetClientHeight(320);
    // A link in VENCIMENTOS_NOTA outweighs the invoice number on the title. A title that carries
    // invoice 5 but is linked by a due-date row of invoice 7 is listed for 7 and not for 5. An
    // ORIGEM outside the DECODE list shows blank, and the open value is the one at the moment of
    // the query.
    Q_Vencimentos.SQL().SetText(QStringLiteral(
        "SELECT DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas',\n"
        "              'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento') ORIGEM,\n"
        "       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,\n"
        "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, SYSDATE) VALOR_ABERTO,\n"
        "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE (T.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
        "        AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                         WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
        "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA)\n"
        " ORDER BY T.DATA_EMISSAO, T.DATA_VENCIMENTO"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(8, 44, 884, 268);
    DBGrid1->SetDataSource(&DS_Vencimentos);
    DBGrid1->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"ORIGEM", "Origem", 110}, std::tuple{"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
          std::tuple{"CODIGO_ESPECIE", "Espécie", 55}, std::tuple{"DESCRICAO_ESPECIE", "Descrição", 110},
          std::tuple{"NUMERO_TITULO", "Número Título", 95}, std::tuple{"DATA_EMISSAO", "Emissão", 75},
          std::tuple{"DATA_VENCIMENTO", "Vencimento", 75}, std::tuple{"VALOR", "Valor", 90},
          std::tuple{"VALOR_ABERTO", "Valor Aberto", 90}, std::tuple{"VALOR_LIQUIDADO", "Valor Pago", 90}}) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // The formats are set after each opening because the fields are looked up in the opened
    // result.
    Q_Vencimentos.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Closing first makes a second showing read again, with the invoice set by then. One
    // assignment fills both uses of :NOTA. A null invoice matches no title, so the grid stays
    // empty.
    Q_Vencimentos.Close();
    Q_Vencimentos.ParamByName(QStringLiteral("NOTA"))->SetValue(pb_Sequencial_Nota_Entrada);
    Q_Vencimentos.Open();
}
