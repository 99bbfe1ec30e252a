/*
 * Edits one bank with its bar code layouts, statement history rules and financial products. The
 * bank's row comes from the list through bancos_ and MainTable, while the three child queries live
 * here and are reopened by the bank's number. FormShow opens the children and decides whether
 * number and name may change. Before a layout or a history rule is touched, GravaBancoAntes saves
 * the bank and returns it to edit; the record forms created in the constructor then work on the
 * shared child queries. Products have no record form and are written as soon as they are posted or
 * deleted.
 */
#include "finance/payables/banks/U_Banco_Detalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "finance/payables/banks/U_Banco.h"
#include "finance/payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/payables/banks/U_Copia_Config_Boleto.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Ano.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Data.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Extenso.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Extenso2.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Nominal.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Valores.h"
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Vencimento.h"
#include "finance/payables/banks/U_TipoCodBar.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// A null dataset counts as not being edited, so callers can pass MainTable without checking it
// first.
bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

QString Aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Applies a cached change at once, in the connection's transaction when one is open.
void AplicaJa(data::Query& q) {
    data::Database& banco = Data_Base();
    // Inside a transaction opened elsewhere, this neither commits nor rolls back; the one who
    // opened it decides, and the change stands or falls with the rest.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        q.ApplyUpdates();
        if (propria) banco.Commit();
    } catch (...) {
        // Undoes just the transaction started here, then passes the error on to the caller.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
    // Clears the pending changes after the statements went through. After an error this line is
    // not reached, and the cache still holds the change.
    q.CommitUpdates();
}

}  // namespace

// Builds the whole form in code: queries, header, tabs, grids, menus and the two record forms. The
// bank's fields are bound to the data source handed in, so this form holds no copy of the row.
// MainTable is not set here, which is why the handlers test or use it when they run.
TF_Banco_Detalhe::TF_Banco_Detalhe(ui::Component* owner, data::DataSource* bancos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Banco_Detalhe")),
      Q_TipoCodBar(&Data_Base(), "Q_TipoCodBar"),
      Upd_TipoCodBar("Upd_TipoCodBar"),
      DS_TipoCodBar(&Q_TipoCodBar),
      Q_HistConcBanco(&Data_Base(), "Q_HistConcBanco"),
      Upd_HistConcBanco("Upd_HistConcBanco"),
      DS_HistConcBanco(&Q_HistConcBanco),
      Q_ProdutoFinanceiro(&Data_Base(), "Q_ProdutoFinanceiro"),
      Upd_ProdutoFinanceiro("Upd_ProdutoFinanceiro"),
      DS_ProdutoFinanceiro(&Q_ProdutoFinanceiro),
      bancos_(bancos) {
    SetCaption(QStringLiteral("Detalhes do Banco"));
    SetClientWidth(640);
    SetClientHeight(460);
    // ---- Datasets ----
    Q_TipoCodBar.SQL().SetText(QStringLiteral(
        "SELECT ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO FROM VELDA_FIN.TIPO_CODBAR\n"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO\n"
        " ORDER BY ID_TIPO_CODBAR"));
    // Changes wait in the cache until applied; the statements below find the row by its old key.
    Q_TipoCodBar.SetCachedUpdates(true);
    Upd_TipoCodBar.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
        "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)"));
    Upd_TipoCodBar.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.TIPO_CODBAR SET CODIGO_BANCO = :CODIGO_BANCO, DESCRICAO = :DESCRICAO,\n"
        "       CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    Upd_TipoCodBar.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    Q_TipoCodBar.SetUpdateObject(&Upd_TipoCodBar);
    // A new layout takes its key from the sequence at once, before it is saved, and its bank from
    // the row being edited. A key drawn for a row that is then cancelled is simply skipped. The
    // layout starts as not the default.
    Q_TipoCodBar.AfterInsert = [this](data::Dataset& d) {
        Campo(d, "ID_TIPO_CODBAR")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TIPO_CODBAR")));
        if (MainTable) Campo(d, "CODIGO_BANCO")->SetValue(Campo(*MainTable, "CODIGO_BANCO")->Value());
        Campo(d, "CODIGO_BARRA_PADRAO")->SetAsInteger(0);
    };
    Q_TipoCodBar.BeforePost = [this](data::Dataset& d) {
        // Keeps one default layout per bank. The count is made just when this row claims to be the
        // default, and it leaves the row itself out, so saving the present default again is
        // accepted.
        if (Campo(d, "CODIGO_BARRA_PADRAO")->AsInteger() == 1 &&
            ExistePadraoCodBar(Campo(d, "CODIGO_BANCO")->Value(), Campo(d, "ID_TIPO_CODBAR")->Value())) {
            ui::MessageBox(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este "
                                          "Banco."),
                           QStringLiteral(".:: Informação ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
            // Abort raises an exception, which stops the post and leaves the row in edit for
            // correction.
            rtl::Abort();
        }
    };
    // HISTORICO_BANCARIO is joined twice, for the credit and for the debit code. Both are left
    // joins, so a rule with just one of the codes, or none, is still listed with a blank
    // description.
    Q_HistConcBanco.SQL().SetText(QStringLiteral(
        "SELECT H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE, H.CODIGO_HISTORICO_BANCARIO,\n"
        "       H.CODIGO_HISTORICO_BANCARIO_DEB, H.ATUALIZA_EXTRATO, H.FORMA_BUSCA_HIST_BANCARIO,\n"
        "       C.DESCRICAO DESC_HIST_CRE, D.DESCRICAO DESC_HIST_DEB\n"
        "  FROM VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO H\n"
        "  LEFT JOIN VELDA_FIN.HISTORICO_BANCARIO C ON C.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO\n"
        "  LEFT JOIN VELDA_FIN.HISTORICO_BANCARIO D ON D.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB\n"
        " WHERE H.CODIGO_BANCO = :CODIGO_BANCO\n"
        " ORDER BY H.HISTORICO_CORRESPONDENTE"));
    Q_HistConcBanco.SetCachedUpdates(true);
    Upd_HistConcBanco.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO,\n"
        "       HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,\n"
        "       FORMA_BUSCA_HIST_BANCARIO)\n"
        "VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, :CODIGO_HISTORICO_BANCARIO,\n"
        "        :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)"));
    // The bank is not among the updated columns: a rule stays with the bank under which it was
    // created. The two descriptions come from the joins and are in neither write statement.
    Upd_HistConcBanco.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,\n"
        "       CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,\n"
        "       CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO,\n"
        "       FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO\n"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    Upd_HistConcBanco.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    Q_HistConcBanco.SetUpdateObject(&Upd_HistConcBanco);
    // As with the layouts, key and bank are filled before the user types. ATUALIZA_EXTRATO starts
    // at 1 and FORMA_BUSCA_HIST_BANCARIO at 0.
    Q_HistConcBanco.AfterInsert = [this](data::Dataset& d) {
        Campo(d, "ID_HISTOR_CONCILIACAO_EXTRATO")
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
        if (MainTable) Campo(d, "CODIGO_BANCO")->SetValue(Campo(*MainTable, "CODIGO_BANCO")->Value());
        Campo(d, "ATUALIZA_EXTRATO")->SetAsInteger(1);
        Campo(d, "FORMA_BUSCA_HIST_BANCARIO")->SetAsInteger(0);
    };
    Q_HistConcBanco.BeforePost = [](data::Dataset& d) {
        // Blanks alone count as empty, so "   " is refused too, and the post is stopped by the
        // Abort.
        if (Campo(d, "HISTORICO_CORRESPONDENTE")->AsString().trimmed().isEmpty()) {
            ui::MessageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), ui::mtInformation,
                           ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
    };
    // Each row is a link between the bank and a product. The inner join supplies the description,
    // which belongs to the product and is not written through this query.
    Q_ProdutoFinanceiro.SQL().SetText(QStringLiteral(
        "SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO\n"
        "  FROM VELDA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
        "  JOIN VELDA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO\n"
        " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO\n"
        " ORDER BY BP.ID_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro.SetCachedUpdates(true);
    Upd_ProdutoFinanceiro.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)\n"
        "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)"));
    Upd_ProdutoFinanceiro.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.BANCO_PRODUTO_FINANCEIRO SET CODIGO_BANCO = :CODIGO_BANCO\n"
        " WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO"));
    Upd_ProdutoFinanceiro.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = "
        ":OLD_ID_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro.SetUpdateObject(&Upd_ProdutoFinanceiro);
    // Posting or deleting a link writes it to the database right away, because there is no record
    // form on this tab that would apply the cache later. AplicaJa also handles a transaction that
    // is already open.
    Q_ProdutoFinanceiro.AfterPost = [this](data::Dataset&) { AplicaJa(Q_ProdutoFinanceiro); };
    Q_ProdutoFinanceiro.AfterDelete = [this](data::Dataset&) { AplicaJa(Q_ProdutoFinanceiro); };

    // ---- Header ----
    auto rotulo = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Creates an edit already bound to a column of the bank's row; used for the header, the
    // electronic payment tab and the cheque measures, so they all change the same record.
    auto edit = [this](ui::Control* pai, const char* nome, const char* coluna, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, w, 21);
        e->Bind(bancos_, QLatin1String(coluna));
        return e;
    };
    auto* cab = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    cab->SetCaption(QString());
    cab->SetBounds(0, 40, 640, 50);
    rotulo(cab, "Label1", "Banco", 8, 4, 60);
    DBEdit1 = edit(cab, "DBEdit1", "CODIGO_BANCO", 8, 22, 60);
    rotulo(cab, "Label2", "Nome", 76, 4, 60);
    DBEdit2 = edit(cab, "DBEdit2", "NOME", 76, 22, 250);
    rotulo(cab, "Label3", "Página Web", 334, 4, 80);
    DBEdit3 = edit(cab, "DBEdit3", "HOME_PAGE", 334, 22, 134);
    DBCheckBox1 = new ui::DBCheckBox(this, QStringLiteral("DBCheckBox1"), cab);
    DBCheckBox1->SetCaption(QStringLiteral("Banco Correspondente"));
    DBCheckBox1->SetBounds(474, 24, 162, 17);
    // The column holds 1 or 0, so the box is told which value means checked and which unchecked.
    DBCheckBox1->SetValueChecked(QStringLiteral("1"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1->Bind(bancos_, QStringLiteral("BANCO_CORRESPONDENTE"));
    FirstTabField = DBEdit1;

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 92, 640, 368);
    auto aba = [this](const char* nome, const char* texto) {
        auto* a = new ui::TabSheet(this, QLatin1String(nome), PageControl1);
        a->SetCaption(QString::fromUtf8(texto));
        return a;
    };
    tsPagamentoEletronico = aba("tsPagamentoEletronico", "Pagamento Eletrônico");
    tsCheque = aba("tsCheque", "Cheque");
    tsTipoCodBar = aba("tsTipoCodBar", "Tipos de Códigos de Barra");
    tsExtrato = aba("tsExtrato", "Extrato Bancário");
    tsProdutos = aba("tsProdutos", "Produtos Financeiros");

    ui::Control* p = tsPagamentoEletronico;
    rotulo(p, "Label4", "Gera Remessa", 8, 8, 100);
    edtRemessa = edit(p, "edtRemessa", "REMESSA_PAGAMENTO_ELETRONICO", 8, 26, 300);
    edtRemessa->SetCharCase(ui::ecLowerCase);
    rotulo(p, "Label5", "Processa Retorno", 8, 54, 110);
    edtRetorno = edit(p, "edtRetorno", "RETORNO_PAGAMENTO_ELETRONICO", 8, 72, 300);
    edtRetorno->SetCharCase(ui::ecLowerCase);
    rotulo(p, "Label6", "Leiaute", 320, 8, 60);
    cbLeiaute = new ui::DBComboBox(this, QStringLiteral("cbLeiaute"), p);
    cbLeiaute->SetBounds(320, 26, 110, 21);
    cbLeiaute->SetItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                         QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")});
    cbLeiaute->Bind(bancos_, QStringLiteral("LEIAUTE_PAGFOR"));
    rotulo(p, "Label7", "Codigo ISPB", 440, 8, 90);
    edtCodigoISPB = edit(p, "edtCodigoISPB", "CODIGO_ISPB", 440, 26, 100);
    rotulo(p, "Label8", "Versão Layout Arquivo", 8, 100, 140);
    edtVersao = edit(p, "edtVersao", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 8, 118, 60);
    edtVersao->SetMaxLength(3);
    rotulo(p, "Label9", "Densidade Gravação Remessa", 160, 100, 170);
    edtDensidade = edit(p, "edtDensidade", "DENSIDADE_GRAVACAO_PAGFOR", 160, 118, 80);
    edtDensidade->SetMaxLength(5);
    rotulo(p, "Label10", "Número Inícial Remessa", 340, 100, 150);
    edtNumeroInicial = edit(p, "edtNumeroInicial", "NUMERO_INICIAL_REMESSA_PAGFOR", 340, 118, 80);
    edtNumeroInicial->SetMaxLength(5);
    // Lets digits and the backspace (code 8) through and blanks out other keys. The length is not
    // limited here but in edtCodigoISPBChange, which runs on each change of the text.
    edtCodigoISPB->OnKeyPress = [](ui::Control&, QChar& key) {
        if (!key.isDigit() && key != QChar(8)) key = QChar();
    };
    edtCodigoISPB->OnChange = [this](ui::Component&) { edtCodigoISPBChange(); };

    ui::Control* c = tsCheque;
    // Makes a button that looks like a part of the printed cheque. The last argument is the number
    // by which MostraCheque picks the dialog, so the two must be changed together.
    auto parte = [this, c](const char* nome, const char* texto, int x, int y, int w, int qual) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), c);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(x, y, w, 23);
        b->OnClick = [this, qual](ui::Component&) { MostraCheque(qual); };
        return b;
    };
    b_valor = parte("b_valor", "&R$ 1.234,78", 460, 10, 120, 0);
    b_extenso1 = parte("b_extenso1", "Um mil, duzentos e trinta e quatro reais", 20, 44, 420, 1);
    b_extenso2 = parte("b_extenso2", "e setenta e oito centavos", 20, 72, 420, 2);
    b_nominal = parte("b_nominal", "No&me da Empresa", 20, 100, 300, 3);
    // The numbers do not follow the order of the buttons: date is 4, year is 6 and due date is 5.
    b_cidade = parte("b_cidade", "C&idade, Dia de Mês ", 300, 130, 200, 4);
    b_ano = parte("b_ano", "&Ano", 510, 130, 60, 6);
    btVencimento = parte("btVencimento", "&Vencimento", 20, 10, 120, 5);
    rotulo(c, "Label11", "Linhas", 20, 190, 60);
    edit(c, "edtQuantidadeLinhas", "QUANTIDADE_LINHAS", 20, 208, 60);
    rotulo(c, "Label12", "Largura", 100, 190, 60);
    edit(c, "edtLargura", "LARGURA", 100, 208, 60);
    rotulo(c, "Label13", "Dígito Impressora", 180, 190, 110);
    edit(c, "edtDigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE", 180, 208, 60);
    rotulo(c, "Label14", "Cheques por Folha", 300, 190, 110);
    edit(c, "edtQuantidadeCheques", "QUANTIDADE_CHEQUES", 300, 208, 60);

    // Builds a read-only grid that selects whole rows; changes go through the buttons beside it.
    // The columns are given as field, title and width, and a click on a title hands the column to
    // OrdenaColunaMarcador.
    auto grade = [this](ui::Control* pai, const char* nome, data::DataSource* ds,
                        std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
        auto* g = new ui::DBGrid(this, QLatin1String(nome), pai);
        g->SetBounds(8, 8, 500, 300);
        g->SetDataSource(ds);
        g->SetReadOnly(true);
        g->SetOptions(g->Options() | ui::dgRowSelect);
        for (const auto& [campo, titulo, largura] : colunas) {
            auto* col = g->Columns.Add();
            col->FieldName = QLatin1String(campo);
            col->Title.Caption = QString::fromUtf8(titulo);
            col->Width = largura;
        }
        // The grid pointer is captured by value, since the local variable ends with this call
        // while the handler stays with the grid.
        g->OnTitleClick = [g](ui::DBGridColumn* col) { OrdenaColunaMarcador(g, col); };
        return g;
    };
    auto botao = [this](ui::Control* pai, const char* nome, const char* texto, int y) {
        auto* b = new ui::Button(this, QLatin1String(nome), pai);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(520, y, 100, 25);
        return b;
    };
    DBGrid1 = grade(tsTipoCodBar, "DBGrid1", &DS_TipoCodBar, {{"ID_TIPO_CODBAR", "Código", 60}, {"DESCRICAO", "Descrição", 380}});
    DBGrid1->SetHeight(280);
    // The bank's default layout is drawn in blue.
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) {
        // The query must be open and have a row before its field is read. A selected cell keeps
        // its own colour, so the text stays legible on the selection.
        if (Q_TipoCodBar.Active() && !Q_TipoCodBar.IsEmpty() && Campo(Q_TipoCodBar, "CODIGO_BARRA_PADRAO")->AsInteger() == 1 &&
            !(a.State & ui::gdSelected))
            a.Canvas.Font.Color = ui::clBlue;
    };
    // Serves as the legend for the blue rows in the grid above it.
    lblPadrao = rotulo(tsTipoCodBar, "lblPadrao", "Código de Barra Padrão", 8, 296, 200);
    lblPadrao->SetFontColor(ui::clBlue);
    bt_AdicionaTpCodBar = botao(tsTipoCodBar, "bt_AdicionaTpCodBar", "Adiciona", 8);
    bt_ModificaTpCodBar = botao(tsTipoCodBar, "bt_ModificaTpCodBar", "Modifica", 38);
    bt_ExcluirTpCodBar = botao(tsTipoCodBar, "bt_ExcluirTpCodBar", "Exclui", 68);
    b_copiaTpCodBar = botao(tsTipoCodBar, "b_copiaTpCodBar", "&Copia", 98);
    bt_AdicionaTpCodBar->OnClick = [this](ui::Component&) { bt_AdicionaTpCodBarClick(); };
    bt_ModificaTpCodBar->OnClick = [this](ui::Component&) { bt_ModificaTpCodBarClick(); };
    bt_ExcluirTpCodBar->OnClick = [this](ui::Component&) { bt_ExcluirTpCodBarClick(); };
    b_copiaTpCodBar->OnClick = [this](ui::Component&) { b_copiaTpCodBarClick(); };
    // A double click calls the method directly and not through the button, which is why
    // bt_ModificaTpCodBarClick tests the button's state itself.
    DBGrid1->OnDblClick = [this](ui::Component&) { bt_ModificaTpCodBarClick(); };

    DBGrid3 = grade(tsExtrato, "DBGrid3", &DS_HistConcBanco,
                    {{"HISTORICO_CORRESPONDENTE", "Descrição Extrato", 150}, {"CODIGO_HISTORICO_BANCARIO", "Histórico Crédito", 80},
                     {"DESC_HIST_CRE", "Descrição", 90}, {"CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito", 80},
                     {"DESC_HIST_DEB", "Descrição", 90}});
    b_adiciona = botao(tsExtrato, "b_adiciona", "&Adiciona", 8);
    b_modifica = botao(tsExtrato, "b_modifica", "&Modifica", 38);
    b_exclui = botao(tsExtrato, "b_exclui", "&Exclui", 68);
    b_adiciona->OnClick = [this](ui::Component&) { b_adicionaClick(); };
    b_modifica->OnClick = [this](ui::Component&) { b_modificaClick(); };
    b_exclui->OnClick = [this](ui::Component&) { b_excluiClick(); };
    DBGrid3->OnDblClick = [this](ui::Component&) { b_modificaClick(); };
    // The pop-up items do what their enabled button does.
    auto item = [this](ui::PopupMenu* menu, const char* nome, const char* texto, const char* atalho, ui::Button* botao,
                       void (TF_Banco_Detalhe::*clique)()) {
        return menu->AddItem(QLatin1String(nome), QString::fromUtf8(texto), QLatin1String(atalho),
                             [this, botao, clique](ui::Component&) {
                                 // Checked when the item is chosen: the menu item is not disabled
                                 // along with the button, and its shortcut could otherwise reach
                                 // an action the button refuses.
                                 if (botao->Enabled() && botao->Visible()) (this->*clique)();
                             });
    };
    PopupTipoCodBar = new ui::PopupMenu(this, QStringLiteral("PopupTipoCodBar"));
    Adiciona2 = item(PopupTipoCodBar, "Adiciona2", "Adiciona", "Ins", bt_AdicionaTpCodBar,
                     &TF_Banco_Detalhe::bt_AdicionaTpCodBarClick);
    Modifica2 = item(PopupTipoCodBar, "Modifica2", "Modifica", "Alt+Enter", bt_ModificaTpCodBar,
                     &TF_Banco_Detalhe::bt_ModificaTpCodBarClick);
    Exclui2 = item(PopupTipoCodBar, "Exclui2", "Exclui", "Ctrl+Del", bt_ExcluirTpCodBar,
                   &TF_Banco_Detalhe::bt_ExcluirTpCodBarClick);
    // An empty text means that the item has no shortcut.
    Cpia1 = item(PopupTipoCodBar, "Cpia1", "Cópia", "", b_copiaTpCodBar, &TF_Banco_Detalhe::b_copiaTpCodBarClick);
    DBGrid1->SetPopupMenu(PopupTipoCodBar);
    PopupExtrato = new ui::PopupMenu(this, QStringLiteral("PopupExtrato"));
    MenuItem1 = item(PopupExtrato, "MenuItem1", "&Adiciona", "", b_adiciona, &TF_Banco_Detalhe::b_adicionaClick);
    MenuItem2 = item(PopupExtrato, "MenuItem2", "&Modifica", "", b_modifica, &TF_Banco_Detalhe::b_modificaClick);
    MenuItem3 = item(PopupExtrato, "MenuItem3", "&Exclui", "", b_exclui, &TF_Banco_Detalhe::b_excluiClick);
    DBGrid3->SetPopupMenu(PopupExtrato);

    // Products can be added and removed but not changed, so this tab has neither a change button
    // nor a double click.
    DBGrid2 = grade(tsProdutos, "DBGrid2", &DS_ProdutoFinanceiro, {{"ID_PRODUTO_FINANCEIRO", "Código", 60}, {"DESCRICAO", "Descrição", 380}});
    SpeedButton2 = botao(tsProdutos, "SpeedButton2", "Adiciona", 8);
    SpeedButton4 = botao(tsProdutos, "SpeedButton4", "Exclui", 38);
    SpeedButton2->OnClick = [this](ui::Component&) { SpeedButton2Click(); };
    SpeedButton4->OnClick = [this](ui::Component&) { SpeedButton4Click(); };

    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    // Both record forms get the data sources of this form, so what they edit are the very rows
    // shown in the grids. This form is passed to them as owner.
    F_TipoCodBar = new TF_TipoCodBar(this, &DS_TipoCodBar);
    F_Banco_Detalhe_Extrato_Bancario = new TF_Banco_Detalhe_Extrato_Bancario(this, &DS_HistConcBanco);
}

// Clears the global just when it still points here, so another instance registered meanwhile is
// kept.
TF_Banco_Detalhe::~TF_Banco_Detalhe() {
    if (::F_Banco_Detalhe == this) ::F_Banco_Detalhe = nullptr;
}

// Tells whether a boleto approval exists for an account of the bank. It counts approvals whose
// account belongs to one of the bank's agencies, and also those whose correspondent account does.
// The left join keeps accounts without a correspondent; for them the second test is false and the
// first one decides.
bool TF_Banco_Detalhe::PossuiHomologacaoBoleto(const QVariant& banco) {
    data::Query q(&Data_Base(), "Q_PossuiHomologacao");
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_FIN.HOMOLOGACAO_BOLETO H\n"
        "  JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = CC.SEQ_CONTA_CORRESPONDENTE\n"
        " WHERE EXISTS (SELECT 1 FROM VELDA_FIN.AGENCIA A WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "                  AND A.CODIGO_BANCO = :BANCO)\n"
        "    OR EXISTS (SELECT 1 FROM VELDA_FIN.AGENCIA A WHERE A.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA\n"
        "                  AND A.CODIGO_BANCO = :BANCO)"));
    // Set once, it serves both uses of :BANCO in the statement.
    q.ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

// Locks or frees number, name and the correspondent mark; the locked edits take the menu colour to
// show it. The web page is left out and can be changed in either case.
void TF_Banco_Detalhe::HabilitaDadosBanco(bool editavel) {
    for (ui::DBEdit* e : {DBEdit1, DBEdit2}) {
        e->SetReadOnly(!editavel);
        e->SetColor(editavel ? ui::clWindow : ui::clMenu);
    }
    DBCheckBox1->SetEnabled(editavel);
}

// Answers whether the bank has a default layout other than the one given. If layout 5 is the
// default, asking for 5 gives false and asking for 8 gives true.
bool TF_Banco_Detalhe::ExistePadraoCodBar(const QVariant& banco, const QVariant& layout) {
    data::Query q(&Data_Base(), "Q_ExistePadrao");
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO AND CODIGO_BARRA_PADRAO = 1\n"
        "   AND ID_TIPO_CODBAR <> :LAYOUT"));
    q.ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
    q.ParamByName(QStringLiteral("LAYOUT"))->SetValue(layout);
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

// Closing comes first, so the list is reopened with the bank's present number. Without a MainTable
// it stays closed.
void TF_Banco_Detalhe::AbreTiposCodBar() {
    Q_TipoCodBar.Close();
    if (!MainTable) return;
    Q_TipoCodBar.ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(Campo(*MainTable, "CODIGO_BANCO")->Value());
    Q_TipoCodBar.Open();
}

// Reopens the three child lists for the current bank. MainTable must be set: the first call copes
// with a null, the loop does not. Both callers check it beforehand.
void TF_Banco_Detalhe::AbreFilhos() {
    AbreTiposCodBar();
    for (data::Query* q : {&Q_ProdutoFinanceiro, &Q_HistConcBanco}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(Campo(*MainTable, "CODIGO_BANCO")->Value());
        q->Open();
    }
}

// Runs at each showing, so the lists follow the bank chosen in the register. The base form goes
// first, and without an open bank table nothing more is done.
void TF_Banco_Detalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    if (!MainTable || !MainTable->Active()) return;
    AbreFilhos();
    // A bank being inserted has no number to look up yet, so its fields are free. For an existing
    // one, an approval locks number and name, because the approved boletos refer to the bank's
    // accounts.
    if (MainTable->State() == data::dsInsert)
        HabilitaDadosBanco(true);
    else
        HabilitaDadosBanco(!PossuiHomologacaoBoleto(Campo(*MainTable, "CODIGO_BANCO")->Value()));
}

// On leaving the number, NOME and HOME_PAGE are taken from what the table holds under that number,
// replacing what the row had. Outside edit the row is left alone, so tabbing through the field
// changes nothing.
void TF_Banco_Detalhe::DBEdit1Exit() {
    if (!EmEdicao(MainTable)) return;
    const QVariant codigo = Campo(*MainTable, "CODIGO_BANCO")->Value();
    for (const char* c : {"NOME", "HOME_PAGE"})
        Campo(*MainTable, c)->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QLatin1String(c),
                                                       QStringLiteral("CODIGO_BANCO"), codigo));
}

void TF_Banco_Detalhe::edtCodigoISPBChange() {
    const QString t = edtCodigoISPB->Text();
    // Keeps the first 8 characters: "123456789" becomes "12345678". Setting the text may call this
    // method again, but then the length is 8 and it stops.
    if (t.size() > 8) edtCodigoISPB->SetText(t.left(8));
}

// Rows of the child tables carry the bank's number, so a new or renumbered bank has to be saved
// before them. Saving may end the edit, so the bank is put back in edit and the user can go on. A
// bank that was merely being viewed is put in edit without saving. If Grava raises an exception,
// the click that called this ends there.
void TF_Banco_Detalhe::GravaBancoAntes() {
    if (EmEdicao(MainTable)) {
        TF_DetailGrid2::Grava();
        if (!EmEdicao(MainTable)) MainTable->Edit();
    } else if (MainTable) {
        MainTable->Edit();
    }
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick() {
    // The method can be reached without the button, so it repeats the test that the button makes
    // by being disabled or hidden.
    if (!bt_AdicionaTpCodBar->Enabled() || !bt_AdicionaTpCodBar->Visible()) return;
    GravaBancoAntes();
    // Reopened after the save, since the number may have been typed after FormShow opened the
    // list. The new layout must land in the list of that bank.
    AbreTiposCodBar();
    F_TipoCodBar->NovoRegistro(&Q_TipoCodBar);
}

// The bank is saved even when there is no layout to change; the test for an empty list comes
// afterwards and just skips the record form.
void TF_Banco_Detalhe::bt_ModificaTpCodBarClick() {
    if (!bt_ModificaTpCodBar->Enabled() || !bt_ModificaTpCodBar->Visible()) return;
    GravaBancoAntes();
    if (Q_TipoCodBar.Active() && !Q_TipoCodBar.IsEmpty()) F_TipoCodBar->AlteraRegistro(&Q_TipoCodBar);
}

// Deletes the current layout together with its boleto fields in CONFIG_BOLETO. The fields are
// counted first, and the user is asked about them when there are some; they have to go before the
// layout they refer to. An empty list ends with a warning.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick() {
    if (!bt_ExcluirTpCodBar->Enabled() || !bt_ExcluirTpCodBar->Visible()) return;
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não foi encontrado nenhum ") + Aspas(QStringLiteral("Tipo de CodBar")) +
                           QStringLiteral(" para ser excluído!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        rtl::Abort();
    }
    // Read once, so the count and the delete of the fields are sure to speak of the same layout.
    const QVariant id = Campo(Q_TipoCodBar, "ID_TIPO_CODBAR")->Value();
    data::Query conta(&Data_Base(), "Q_CamposTipo");
    conta.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID"));
    conta.ParamByName(QStringLiteral("ID"))->SetValue(id);
    conta.Open();
    if (conta.Fields(0)->AsInteger() > 0) {
        // Anything but a yes leaves by Abort, with both the fields and the layout untouched.
        if (ui::MessageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles "
                                          "para poder continuar?"),
                           QStringLiteral(".:: Confirmação ::."), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            rtl::Abort();
        data::Query apaga(&Data_Base(), "Q_ApagaCampos");
        apaga.SQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID"));
        apaga.ParamByName(QStringLiteral("ID"))->SetValue(id);
        data::Database& banco = Data_Base();
        // Joins a transaction that is already open and leaves its commit to whoever started it;
        // otherwise the delete gets one of its own.
        const bool propria = !banco.InTransaction();
        if (propria) banco.StartTransaction();
        apaga.ExecSQL();
        if (propria) banco.Commit();
    }
    F_TipoCodBar->ExcluiRegistro(&Q_TipoCodBar);
    // Puts the bank back in edit when it is just being viewed. A bank already in edit or insert is
    // not touched.
    if (MainTable && MainTable->State() == data::dsBrowse) MainTable->Edit();
}

// Opens the copy dialog with the current layout as the source. Unlike the exclusion, an empty list
// ends here with a plain return after the warning.
void TF_Banco_Detalhe::b_copiaTpCodBarClick() {
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não foi encontrado nenhum ") + Aspas(QStringLiteral("Tipo de CodBar")) +
                           QStringLiteral(" para ser copiado!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Kept so that the same layout can be found again after the list is reopened, which loses the
    // position.
    const QVariant atual = Campo(Q_TipoCodBar, "ID_TIPO_CODBAR")->Value();
    std::unique_ptr<TF_Copia_Config_Boleto> copia(CriaForm<TF_Copia_Config_Boleto>(this));
    // The keys tell the dialog what to copy; the labels below merely show it, as in "10 - "
    // followed by the name. All are set before ShowModal, which returns when the dialog closes.
    copia->codigoBancoOrigem = Campo(*MainTable, "CODIGO_BANCO")->Value();
    copia->idTipoCodBarOrigem = atual;
    copia->lblBancoOrigem->SetCaption(Campo(*MainTable, "CODIGO_BANCO")->AsString() + QStringLiteral(" - ") +
                                      Campo(*MainTable, "NOME")->AsString());
    copia->lblTipoOrigem->SetCaption(Campo(Q_TipoCodBar, "ID_TIPO_CODBAR")->AsString() + QStringLiteral(" - ") +
                                     Campo(Q_TipoCodBar, "DESCRICAO")->AsString());
    copia->ShowModal();
    // Destroys the dialog before the list is reloaded.
    copia.reset();
    // Read again so that layouts written by the copy for this bank appear, then back to the source
    // layout.
    AbreTiposCodBar();
    Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), atual);
}

// Saves the bank first and then opens the rule's record form, where AfterInsert fills key and bank
// number.
void TF_Banco_Detalhe::b_adicionaClick() {
    GravaBancoAntes();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(&Q_HistConcBanco);
}

// Also reached by a double click on the grid. With no rule in the list the bank is still saved,
// and no form opens.
void TF_Banco_Detalhe::b_modificaClick() {
    GravaBancoAntes();
    if (Q_HistConcBanco.Active() && !Q_HistConcBanco.IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(&Q_HistConcBanco);
}

// Follows the order of the other two: the bank first, then the current rule, if there is one.
void TF_Banco_Detalhe::b_excluiClick() {
    GravaBancoAntes();
    if (Q_HistConcBanco.Active() && !Q_HistConcBanco.IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(&Q_HistConcBanco);
}

void TF_Banco_Detalhe::SpeedButton2Click() {
    // Differs from GravaBancoAntes in one point: a bank that is just being viewed is not put in
    // edit.
    if (EmEdicao(MainTable)) {
        TF_DetailGrid2::Grava();
        if (!EmEdicao(MainTable)) MainTable->Edit();
    }
    if (!F_PesquisaGlobal5 || !MainTable) return;
    QVariant r;
    // Products already linked to the bank are left out of the list, so the same one cannot be
    // chosen twice. The result is column 1, the product's key.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_FIN.PRODUTO_FINANCEIRO P\n"
                                           " WHERE NOT EXISTS (SELECT 1 FROM VELDA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
                                           "                    WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO\n"
                                           "                      AND BP.CODIGO_BANCO = :BANCO)"),
                            ValoresPesquisa{{QStringLiteral("BANCO"), Campo(*MainTable, "CODIGO_BANCO")->Value()}}, 1, r,
                            QStringLiteral("Descrição"), pgWordSearch, 1, 2);
    // Nothing chosen: no link row is started, though the bank has been saved if it was in edit.
    if (!r.isValid() || r.isNull()) return;
    // Looked up separately because the dialog returns just the key and the grid also shows the
    // description.
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("ID_PRODUTO_FINANCEIRO"), r);
    // The list must be open to take the new row; normally FormShow has opened it.
    if (!Q_ProdutoFinanceiro.Active()) AbreFilhos();
    Q_ProdutoFinanceiro.Insert();
    Campo(Q_ProdutoFinanceiro, "ID_BANCO_PRODUTO_FINANCEIRO")
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
    Campo(Q_ProdutoFinanceiro, "CODIGO_BANCO")->SetValue(Campo(*MainTable, "CODIGO_BANCO")->Value());
    Campo(Q_ProdutoFinanceiro, "ID_PRODUTO_FINANCEIRO")->SetValue(r);
    // For display alone: the insert statement writes the link's key, the product and the bank.
    // Without this the new line would show no description until the list is read again.
    Campo(Q_ProdutoFinanceiro, "DESCRICAO")->SetValue(descricao);
    // Post triggers AfterPost, which stores the link at once through AplicaJa.
    Q_ProdutoFinanceiro.Post();
}

// The bank is put in edit first, even when there turns out to be nothing to delete or the user
// says no.
void TF_Banco_Detalhe::SpeedButton4Click() {
    if (MainTable && !EmEdicao(MainTable)) MainTable->Edit();
    if (!Q_ProdutoFinanceiro.Active() || Q_ProdutoFinanceiro.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro ?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // AfterDelete writes the removal at once, so cancelling the bank's edit later does not by
    // itself bring the link back.
    Q_ProdutoFinanceiro.Delete();
}

// Opens the dialog for one part of the cheque. The numbers are those given to the buttons in the
// constructor, 0 to 6; 6, the year, has no case of its own and falls to the default. The dialogs
// share the type TF_Detalhe_Banco_Cheque, so one pointer holds whichever was made and destroys it
// on leaving.
void TF_Banco_Detalhe::MostraCheque(int qual) {
    std::unique_ptr<TF_Detalhe_Banco_Cheque> d;
    switch (qual) {
        case 0: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Valores>(this, bancos_)); break;
        case 1: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Extenso>(this, bancos_)); break;
        case 2: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Extenso2>(this, bancos_)); break;
        case 3: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Nominal>(this, bancos_)); break;
        case 4: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Data>(this, bancos_)); break;
        case 5: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Vencimento>(this, bancos_)); break;
        default: d.reset(CriaForm<TF_Detalhe_Banco_Cheque_Ano>(this, bancos_)); break;
    }
    // The dialogs get the bank's own data source, so the row is put in edit before one is shown
    // and their fields can be changed. What is typed there becomes part of the bank's pending
    // edit.
    if (MainTable && !EmEdicao(MainTable)) MainTable->Edit();
    d->ShowModal();
}
