// TF_Titulo_Receber_Novo_Detalhe: the tabs "Negociação" (the bordero the title was negotiated in, with a
// bank or a factoring company) and "Comissão" (the agents' commission entries of the title, and the
// titles its commission was moved to by a conversion).

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// Builds and fills two tabs of the title's detail form, each with a method that creates its
// queries and controls and another that reloads them for the current title. The creating method
// has to run first, because the loading one uses the query without testing it for null. Loading
// closes the query, picks the title from MainTable or, if that is null, from the query of
// F_Titulo_Receber_Novo, then sets the parameters and opens it. What the user sees then follows
// from the open itself: the AfterOpen handlers set display formats and, for the bordero, the radio
// buttons.
void TF_Titulo_Receber_Novo_Detalhe::CriaNegociacao() {
    Q_Bordero = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Bordero"));
    // Only a bordero whose portfolio, the title's current one, is registered is shown.
    Q_Bordero->SQL().SetText(QStringLiteral(
        "SELECT B.SEQUENCIAL_BORDERO, B.SEQUENCIAL_AGENCIA, B.CODIGO_BANCO, B.CODIGO_BANCO || ' ' || BC.NOME NOME_BANCO,\n"
        "       B.CODIGO_EMPRESA_COLIGADA, B.CODIGO_FACTORING, CA.CODIGO_CARTEIRA || ' ' || CA.DESCRICAO CARTEIRA,\n"
        "       B.CODIGO_EMPRESA, B.TAXA, B.DATA, B.CUSTO_REGISTRO, B.CODIGO_REPRESENTANTE,\n"
        "       (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QTD_TITULOS,\n"
        "       CASE WHEN A.SEQUENCIAL_AGENCIA IS NULL THEN NULL ELSE 'Agência: ' || A.NUMERO_AGENCIA || ' ' || CC.NOME END\n"
        "         CONTA_CORRENTE,\n"
        "       CASE WHEN P.ID_PRODUTO_FINANCEIRO IS NULL THEN NULL ELSE P.ID_PRODUTO_FINANCEIRO || ' - ' || P.DESCRICAO END\n"
        "         PRODUTO_FINANCEIRO,\n"
        "       0 VALOR_TAXA_BANCO, B.VALOR_BRUTO, B.VALOR_JUROS, B.VALOR_TARIFA, B.RECOMPRA, B.OUTRAS_TAXAS,\n"
        "       NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,\n"
        "       CASE WHEN F.CODIGO_FACTORING IS NULL THEN NULL ELSE F.CODIGO_FACTORING || ' ' || F.NOME END FACTORING\n"
        "  FROM VELDA_FIN.BORDERO B\n"
        "  JOIN VELDA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = VELDA_FIN.CARTEIRA_ATUAL(:SEQUENCIAL_TITULO_RECEBER)\n"
        "  LEFT JOIN VELDA_FIN.BANCO BC ON BC.CODIGO_BANCO = B.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = B.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO\n"
        "  LEFT JOIN VELDA_FIN.FACTORING F ON F.CODIGO_FACTORING = B.CODIGO_FACTORING\n"
        " WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL"));
    // Runs at each open, not here, so it may use the radio buttons that are created further down;
    // Q_Bordero must not be opened before this method has finished. FindField with the null test
    // lets a column be taken out of the SELECT without breaking the loop.
    Q_Bordero->AfterOpen = [this](data::Dataset& d) {
        for (const char* c : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA",
                              "OUTRAS_TAXAS", "VALOR_LIQUIDO"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        // The panels show the formats just set.
        d.DataEvent(data::deDataSetChange);
        // Both buttons are cleared before any test, so a title that matches no case below does not
        // keep the choice of the one shown before.
        rbBanco->SetChecked(false);
        rbFactoring->SetChecked(false);
        // A bordero with CODIGO_EMPRESA_COLIGADA filled counts as neither bank nor factoring: both
        // buttons stay clear even if CODIGO_BANCO has a value.
        if (d.IsEmpty() || !d.FieldByName(QStringLiteral("CODIGO_EMPRESA_COLIGADA"))->IsNull()) return;
        // The bank wins over the factoring company. With CODIGO_BANCO 1 and CODIGO_FACTORING 7 in
        // the same row only rbBanco is checked; with both null neither is.
        if (!d.FieldByName(QStringLiteral("CODIGO_BANCO"))->IsNull())
            rbBanco->SetChecked(true);
        else if (!d.FieldByName(QStringLiteral("CODIGO_FACTORING"))->IsNull())
            rbFactoring->SetChecked(true);
    };
    // Must exist before the first call of coluna, which hands its raw pointer to every DBText.
    dsBordero_ = std::make_unique<data::DataSource>(Q_Bordero.get(), QStringLiteral("DS_Bordero"));
    // One caption and field pair. The caption is decoded as UTF-8 because it may hold accents; the
    // field name is read as Latin-1 and must match a column of the SELECT above.
    struct Campo {
        const char* rotulo;
        const char* campo;
    };
    // Lays out one column of caption and value pairs from the top of the tab, one row every 20
    // pixels, with the value 4 pixels right of its caption. The first call has x 4 and widths 110
    // and 150, so values start at 118 and end at 268, just before the next column at 272. Widening
    // a column means moving the ones to its right.
    auto coluna = [this](const std::initializer_list<Campo>& campos, int x, int larguraRotulo, int larguraTexto) {
        int y = 4;
        for (const Campo& c : campos) {
            // The component names are built from the field name, so a field may appear in only one
            // of the three lists; a second use would give two components the same name.
            auto* l = new ui::Label(this, QStringLiteral("lbBordero_") + QLatin1String(c.campo), tsNegociacao);
            l->SetAutoSize(false);
            l->SetCaption(QString::fromUtf8(c.rotulo));
            l->SetBounds(x, y + 1, larguraRotulo, 15);
            auto* t = new ui::DBText(this, QStringLiteral("DBTextBordero_") + QLatin1String(c.campo), tsNegociacao);
            t->SetBounds(x + larguraRotulo + 4, y, larguraTexto, 17);
            t->Bind(dsBordero_.get(), QLatin1String(c.campo));
            y += 20;
        }
        // The first free row below the column: three rows give 4 + 3 * 20 = 64.
        return y;
    };
    coluna({{"Borderô", "SEQUENCIAL_BORDERO"}, {"Data", "DATA"}, {"Carteira", "CARTEIRA"},
            {"Quantidade Títulos", "QTD_TITULOS"}, {"Factoring", "FACTORING"}, {"Taxa", "TAXA"},
            {"Custo Registro", "CUSTO_REGISTRO"}},
           4, 110, 150);
    // Only the middle column's end is kept, since the radio buttons and the check box sit beneath
    // it: with y at 64 they land at 68 and 92. A row added to this list pushes them down by 20.
    const int y = coluna({{"Banco", "NOME_BANCO"}, {"Conta Corrente", "CONTA_CORRENTE"}, {"Produto Financeiro", "PRODUTO_FINANCEIRO"}},
                         272, 104, 170);
    coluna({{"Valor Bruto", "VALOR_BRUTO"}, {"Taxa", "VALOR_TAXA_BANCO"}, {"Juros", "VALOR_JUROS"}, {"Tarifa", "VALOR_TARIFA"},
            {"Recompra", "RECOMPRA"}, {"Outras Taxas", "OUTRAS_TAXAS"}, {"Valor Líquido", "VALOR_LIQUIDO"}},
           556, 96, 150);
    rbBanco = new ui::RadioButton(this, QStringLiteral("rbBanco"), tsNegociacao);
    rbBanco->SetCaption(QStringLiteral("Banco"));
    rbBanco->SetBounds(272, y + 4, 80, 19);
    rbFactoring = new ui::RadioButton(this, QStringLiteral("rbFactoring"), tsNegociacao);
    rbFactoring->SetCaption(QStringLiteral("Factoring"));
    rbFactoring->SetBounds(360, y + 4, 90, 19);
    // Display only: the AfterOpen handler sets them, the user cannot.
    for (ui::RadioButton* r : {rbBanco, rbFactoring}) r->SetEnabled(false);
    cbRetornadoCarteira = new ui::CheckBox(this, QStringLiteral("cbRetornadoCarteira"), tsNegociacao);
    cbRetornadoCarteira->SetCaption(QStringLiteral("Título retornado para a Carteira de Cobrança"));
    cbRetornadoCarteira->SetBounds(272, y + 28, 280, 19);
    cbRetornadoCarteira->SetEnabled(false);
}

// Reloads the bordero of the current title. The query is closed first, so when no title is open
// the method returns with no bordero of an earlier title left in it.
void TF_Titulo_Receber_Novo_Detalhe::AbreNegociacao() {
    Q_Bordero->Close();
    data::Dataset* t = MainTable ? MainTable : F_Titulo_Receber_Novo ? &F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr;
    if (!t || !t->Active()) return;
    // The two parameters take different keys: the title's own key serves to look up its current
    // portfolio, while SEQUENCIAL picks the bordero. A title without a bordero passes null, which
    // equals no row in SQL, so the result is empty.
    Q_Bordero->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetValue(t->FieldByName(QStringLiteral("CHAVE"))->Value());
    Q_Bordero->ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_BORDERO"))->Value());
    Q_Bordero->Open();
    // The tab shows only if the query found its row, so a title that was never put in a bordero
    // has no such tab.
    tsNegociacao->SetTabVisible(!Q_Bordero->IsEmpty());
    // Only the value 1 checks the box. FindField returns null for a name it does not find, so the
    // check box would silently stop following the title if this spelling and the column's ever
    // differed.
    if (data::Field* f = t->FindField(QStringLiteral("RETORNADO_CARTEIRA_COBRANC")))
        cbRetornadoCarteira->SetChecked(f->AsInteger() == 1);
}

// ---- Commissions ----

void TF_Titulo_Receber_Novo_Detalhe::CriaComissao() {
    // Unlike the negotiation tab, whose sheet is already there when its controls are built, this
    // sheet is created here and must precede the grid and the panel placed on it.
    tsComissao = new ui::TabSheet(this, QStringLiteral("tsComissao"), PageControl1);
    tsComissao->SetCaption(QStringLiteral("Comissão"));
    // The LEFT JOIN keeps a commission entry whose agent is not registered; it then shows with an
    // empty RAZAO_SOCIAL.
    Q_Comissao = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Comissao"));
    Q_Comissao->SQL().SetText(QStringLiteral(
        "SELECT V.*, R.RAZAO_SOCIAL FROM VELDA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V\n"
        "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE\n"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        " ORDER BY V.DATA_CRIACAO, V.ID_CONTA_CORRENTE_AGENTE"));
    Q_Comissao->AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR_BASE", "VALOR_COMISSAO"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    // The titles (not this one) a conversion of this title made with a commission-moving settlement type
    // produced.
    Q_Comissao_Transferida = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Comissao_Transferida"));
    // O finds the conversions this title went into, D all items of those conversions, whatever
    // their origin. If title 10 is in a conversion with the items 10 to 20, 10 to 21 and 11 to 22,
    // O matches two rows and D three, giving six joined rows; DISTINCT brings them down to titles
    // 20, 21 and 22.
    Q_Comissao_Transferida->SQL().SetText(QStringLiteral(
        "SELECT DISTINCT T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER\n"
        "  FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER O\n"
        "  JOIN VELDA_FIN.CONVERSAO_RECEBER C ON C.SEQUENCIAL_CONVERSAO_RECEBER = O.SEQUENCIAL_CONVERSAO_RECEBER\n"
        "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA\n"
        "  JOIN VELDA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO_RECEBER = O.SEQUENCIAL_CONVERSAO_RECEBER\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO\n"
        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem AND TB.GERAR_ESTORNO_COMISSAO = 2\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER <> :p_sequencial_titulo_origem\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    dsComissao_ = std::make_unique<data::DataSource>(Q_Comissao.get(), QStringLiteral("DS_Comissao"));
    grdComissao = new ui::DBGrid(this, QStringLiteral("grdComissao"), tsComissao);
    grdComissao->SetBounds(4, 4, 806, 270);
    grdComissao->SetDataSource(dsComissao_.get());
    grdComissao->SetReadOnly(true);
    // Each tuple is caption, field and width, and the order here is the order on screen. All
    // fields but RAZAO_SOCIAL come from the view through V.*, so renaming a column there breaks
    // the grid, not the SQL. The tuples must keep identical types, a plain int as width included,
    // or the braced list no longer compiles.
    for (const auto& [titulo, campo, largura] :
         {std::tuple{"Conta Corrente Agente", "ID_CONTA_CORRENTE_AGENTE", 90}, std::tuple{"Empresa", "CODIGO_EMPRESA", 50},
          std::tuple{"Criação", "DATA_CRIACAO", 80}, std::tuple{"Liberação", "DATA_LIBERACAO", 80},
          std::tuple{"Status", "STATUS", 50}, std::tuple{"Cód. Especie Comissão", "ID_ESPECIE_COMISSAO", 70},
          std::tuple{"Descrição Espec. Comissão", "DESCRICAO_ESPECIE_COMISSAO", 140}, std::tuple{"Documento", "DOCUMENTO", 90},
          std::tuple{"Valor Base", "VALOR_BASE", 80}, std::tuple{"Aliquota", "ALIQUOTA_COMISSAO", 60},
          std::tuple{"Comissão", "VALOR_COMISSAO", 80}, std::tuple{"Tipo Comissão", "ID_TIPO_COMISSAO", 60},
          std::tuple{"Descrição Tipo Comissão", "DESCRICAO_TIPO_COMISSAO", 130}, std::tuple{"Operação", "OPERACAO", 60},
          std::tuple{"Pedido", "SEQUENCIAL_PEDIDO", 70}, std::tuple{"Cód. Instrução", "CODIGO_INSTRUCAO_COBRANCA", 60},
          std::tuple{"Descrição Instrução", "DESCRICAO_INSTRUCAO", 130},
          std::tuple{"Titulo Pagar", "SEQUENCIAL_TITULO_PAGAR", 70},
          std::tuple{"Emissão Titulo Pagar", "DATA_EMISSAO_TITULO_PAGAR", 80},
          std::tuple{"Vencimento Titulo Pagar", "DATA_VENCIMENTO_TITULO_PAGAR", 80},
          std::tuple{"Agente", "CODIGO_REPRESENTANTE", 60}, std::tuple{"Razão Social", "RAZAO_SOCIAL", 180}}) {
        auto* col = grdComissao->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    // The transfer panel lives on this tab, collapsed until a transfer shows.
    PanelComissao->SetParent(tsComissao);
    // A height of 0 hides the labels below as well, as they are children of the panel. Showing
    // them in full takes a height of at least 228, the second label's top at 28 plus its 200.
    PanelComissao->SetBounds(0, 0, 812, 0);
    auto* titulo = new ui::Label(this, QStringLiteral("LabelComissaoTransferidaTitulo"), PanelComissao);
    titulo->SetCaption(QStringLiteral("Comissão transferida para o(s) Título(s)"));
    titulo->SetBounds(8, 8, 300, 15);
    LabelComissaoTransferida = new ui::Label(this, QStringLiteral("LabelComissaoTransferida"), PanelComissao);
    // With automatic sizing off, a long list of titles wraps inside the fixed 600 by 200 area.
    LabelComissaoTransferida->SetAutoSize(false);
    LabelComissaoTransferida->SetWordWrap(true);
    LabelComissaoTransferida->SetAlignment(ui::taLeftJustify);
    LabelComissaoTransferida->SetBounds(8, 28, 600, 200);
}

// Reloads the commission entries for the title, chosen as in AbreNegociacao. Here the tab's
// visibility is not touched, so a title without entries shows an empty grid.
// Q_Comissao_Transferida has its own parameter and is not opened by this method.
void TF_Titulo_Receber_Novo_Detalhe::AbreComissao() {
    Q_Comissao->Close();
    data::Dataset* t = MainTable ? MainTable : F_Titulo_Receber_Novo ? &F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr;
    if (!t || !t->Active()) return;
    Q_Comissao->ParamByName(QStringLiteral("CHAVE"))->SetValue(t->FieldByName(QStringLiteral("CHAVE"))->Value());
    Q_Comissao->Open();
}
