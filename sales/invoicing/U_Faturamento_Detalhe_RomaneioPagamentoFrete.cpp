/*
 * Edits one freight payment together with its components and installments, and refuses to close
 * while the stored amounts do not agree. The payment fields belong to the caller's dataset; the
 * two detail lists are queries owned here, whose rows are written as soon as they are posted or
 * deleted. Adding a detail row therefore saves the payment first, then opens a small dialog on the
 * detail query and reads the list again. Exit handlers keep dependent fields in step: bank data
 * against CNPJ, and payment type against installments and advance. FormClose then checks what the
 * database holds, not what the screen shows.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include <array>
#include <cmath>
#include <functional>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"

using faturamento::Numero;
using faturamento::Recusa;

namespace {

// Trimming makes a field that holds just spaces count as empty in the isEmpty() tests below.
QString Campo(data::Dataset& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))->AsString().trimmed();
}

// A dialog over one of the payment's datasets, freed afterwards; the dataset is read again.
template <class Dialogo>
void AbreDialogo(ui::Component* dono, data::DataSource* fonte, const std::function<void(Dialogo&)>& acao,
                 const std::function<void()>& reabre) {
    auto* f = new Dialogo(dono, fonte);
    // The two guards run in reverse order of declaration: the list is read again first, then the
    // dialog is freed. As destructors they also run when acao leaves by an exception, such as a
    // refused post, so the dialog is not left behind.
    struct Libera {
        ui::Form* f;
        ~Libera() { f->Free(); }
    } libera{f};
    struct Reabre {
        const std::function<void()>& r;
        ~Reabre() { r(); }
    } depois{reabre};
    acao(*f);
}

}  // namespace

// The order of the steps matters: the queries come first, then the update statements and events
// that refer to them, then the data sources, then the controls that bind to those sources, and at
// the end the handlers and Create().
TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* owner,
                                                                                           data::DataSource* pagamentos)
    : TF_DetailGrid5(owner, QStringLiteral("F_Faturamento_Detalhe_RomaneioPagamentoFrete")) {
    SetCaption(QStringLiteral("Detalhes Pagamento de Frete"));
    SetClientWidth(720);
    SetClientHeight(560);
    B_Novo->SetVisible(false);
    // consultas_ keeps ownership and the caller gets a plain pointer. The pointer stays valid as
    // more queries are added, because the query itself lives on the heap and just its unique_ptr
    // may move. The helper below does the same for data sources.
    auto consulta = [this](const QString& nome, const QString& sql) {
        consultas_.push_back(std::make_unique<data::Query>(&Data_Base(), nome));
        consultas_.back()->SQL().SetText(sql);
        return consultas_.back().get();
    };
    auto fonte = [this](data::Dataset* d, const QString& nome) {
        fontes_.push_back(std::make_unique<data::DataSource>(d, nome));
        return fontes_.back().get();
    };
    // Both lookup queries return columns called CODIGO and DESCRICAO, the names the lista helper
    // sets on its combo boxes. Here the description is joined to the code, so code 1 is listed as
    // "1 - " followed by its text.
    Q_TipoPagamento = consulta(QStringLiteral("Q_TipoPagamento"),
                               QStringLiteral("SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO "
                                              "FROM VELDA_FIS.V_TIPO_PAGAMENTO_FRETE ORDER BY CODIGO"));
    Q_AntecipacaoParcela = consulta(QStringLiteral("Q_AntecipacaoParcela"),
                                    QStringLiteral("SELECT CODIGO, DESCRICAO FROM VELDA_FIS.V_ANTECIPACAO_PARCELA_FRETE "
                                                   "ORDER BY CODIGO"));
    // The outer join keeps a component in the list even when its type is not in the view.
    // DESCRITIVO is worked out by this SELECT, so it shows a newly chosen type after the query is
    // opened again, which happens after each component dialog.
    Q_ComponentesPagFrete = consulta(
        QStringLiteral("Q_ComponentesPagFrete"),
        QStringLiteral("SELECT C.ID_ROM_COMPONENTES_PAG_FRETE, C.ID_ROMANEIO_PAGAMENTO_FRETE, C.TIPO_COMPONENTE, "
                       "C.VALOR_COMPONENTE, C.DESCRICAO, C.TIPO_COMPONENTE || ' - ' || T.DESCRICAO DESCRITIVO "
                       "FROM VELDA_FIS.ROM_COMPONENTES_PAG_FRETE C LEFT JOIN VELDA_FIS.V_TIPO_COMPONENTE_FRETE T "
                       "ON T.CODIGO = C.TIPO_COMPONENTE WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE "
                       "ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE"));
    // Installments with the same due date are ordered by their key, so their order stays the same
    // from one opening to the next.
    Q_InformacoesPagPrazo = consulta(
        QStringLiteral("Q_InformacoesPagPrazo"),
        QStringLiteral("SELECT ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA "
                       "FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_FRETE = "
                       ":ID_ROMANEIO_PAGAMENTO_FRETE ORDER BY DATA_VENCIMENTO, ID_ROMANEIO_PAGAMENTO_PRAZO"));
    UPD_ComponentesPagFrete =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_ComponentesPagFrete"))).get();
    // DESCRITIVO is left out of the statements because it is a joined text and not a column of
    // this table.
    UPD_ComponentesPagFrete->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
        "TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (:ID_ROM_COMPONENTES_PAG_FRETE, "
        ":ID_ROMANEIO_PAGAMENTO_FRETE, :TIPO_COMPONENTE, :VALOR_COMPONENTE, :DESCRICAO)"));
    // The row is found by the OLD_ value of its key, the one it was read with. The payment ID is
    // not in the SET list, so a change cannot move a component to another payment.
    UPD_ComponentesPagFrete->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIS.ROM_COMPONENTES_PAG_FRETE SET TIPO_COMPONENTE = :TIPO_COMPONENTE, VALOR_COMPONENTE = "
        ":VALOR_COMPONENTE, DESCRICAO = :DESCRICAO WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE"));
    UPD_ComponentesPagFrete->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROM_COMPONENTES_PAG_FRETE = "
        ":OLD_ID_ROM_COMPONENTES_PAG_FRETE"));
    UPD_InformacoesPagPrazo =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_InformacoesPagPrazo"))).get();
    // TRUNC drops the time of day both here and in the update, so due dates are stored as whole
    // days.
    UPD_InformacoesPagPrazo->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, "
        "DATA_VENCIMENTO, VALOR_PARCELA) VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE, "
        "TRUNC(:DATA_VENCIMENTO), :VALOR_PARCELA)"));
    UPD_InformacoesPagPrazo->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET DATA_VENCIMENTO = TRUNC(:DATA_VENCIMENTO), VALOR_PARCELA = "
        ":VALOR_PARCELA WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"));
    UPD_InformacoesPagPrazo->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = "
        ":OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"));
    // Both detail lists get the same way of saving, so a change to this loop affects components
    // and installments alike.
    for (auto [q, u] : {std::pair{Q_ComponentesPagFrete, UPD_ComponentesPagFrete},
                        std::pair{Q_InformacoesPagPrazo, UPD_InformacoesPagPrazo}}) {
        q->SetCachedUpdates(true);
        q->SetUpdateObject(u);
        // Each row is written at once: the closing checks read the stored rows.
        auto grava = [q](data::Dataset&) {
            // With cached updates a post or delete stays in memory until ApplyUpdates runs the
            // matching statement of the update object. q is captured by value, since the loop
            // variable is gone when the event fires.
            q->ApplyUpdates();
            Data_Base().CommitAtOnce({q});
        };
        q->AfterPost = grava;
        // Deletions take the same path, so the loop that empties the installments on a change of
        // payment type stores one removal at a time, ahead of the payment itself.
        q->AfterDelete = grava;
    }
    // Set on opening because AbreComponentes closes and reopens the query, and the format is then
    // applied again. An amount of 1234.5 is shown with a thousands separator and two decimals.
    Q_ComponentesPagFrete->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_COMPONENTE"))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_InformacoesPagPrazo->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_PARCELA"))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
    // The key and the payment ID are filled in when the row is created, so the dialog need not
    // show them and the insert statement finds both. The key is drawn at this point, so a row that
    // is then cancelled leaves a gap in the sequence.
    Q_ComponentesPagFrete->OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ROM_COMPONENTES_PAG_FRETE"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE")));
        d.FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsFloat(IdPagamento());
    };
    // The key has to be there before the row is posted: the BeforePost check below uses it to
    // leave this installment out of its count.
    Q_InformacoesPagPrazo->OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_PRAZO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO")));
        d.FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsFloat(IdPagamento());
    };
    // Runs before the row reaches the database, whichever control led to the post. An amount has
    // to be present but, unlike an installment's, is not required to be above zero. Type 99 is the
    // same code for which the component dialog enables the description box, so the text demanded
    // here can be typed there.
    Q_ComponentesPagFrete->BeforePost = [](data::Dataset& d) {
        if (Campo(d, "TIPO_COMPONENTE").isEmpty())
            Recusa(QStringLiteral("É necessário informar o Tipo do Componente. Por favor, verifique!"), ui::mtError);
        if (d.FieldByName(QStringLiteral("VALOR_COMPONENTE"))->IsNull())
            Recusa(QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!"), ui::mtError);
        if (Campo(d, "TIPO_COMPONENTE") == QLatin1String("99") && Campo(d, "DESCRICAO").isEmpty())
            Recusa(QStringLiteral("É necessário informar a Descrição. Por favor, verifique!"), ui::mtError);
    };
    // The plain field checks come first, so the date comparison and the query further down work on
    // a row that has a date and an amount.
    Q_InformacoesPagPrazo->BeforePost = [this](data::Dataset& d) {
        data::Field* vencimento = d.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
        data::Field* valor = d.FieldByName(QStringLiteral("VALOR_PARCELA"));
        if (vencimento->IsNull())
            Recusa(QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!"), ui::mtError);
        if (valor->IsNull())
            Recusa(QStringLiteral("É necessário informar o Valor Parcela. Por favor, verifique!"), ui::mtError);
        if (valor->AsFloat() <= 0)
            Recusa(QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!"), ui::mtError);
        // The date is compared as a whole day with the value the row was read with. For a change
        // of amount alone novaData is false and the order check is skipped; otherwise the first of
        // several installments could not have its amount corrected, as later ones exist.
        const bool novaData = d.State() == data::dsInsert || vencimento->OldValue().isNull() ||
                              vencimento->OldValue().toDateTime().date() != vencimento->AsDateTime().date();
        if (!novaData) return;
        // Counts the payment's other installments that fall due later than this one. With
        // installments on days 10 and 20, a new one on day 15 finds one later and is refused,
        // while day 25 finds none and passes.
        data::Query posterior(&Data_Base(), QStringLiteral("Q_ParcelaPosterior"));
        posterior.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) QUANTIDADE FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_FRETE = "
            ":ID_PAGAMENTO AND ID_ROMANEIO_PAGAMENTO_PRAZO <> :ID_PARCELA AND TRUNC(DATA_VENCIMENTO) > TRUNC(:VENCIMENTO)"));
        posterior.ParamByName(QStringLiteral("ID_PAGAMENTO"))->SetAsFloat(IdPagamento());
        // Without its own key excluded, an installment moved from day 20 to day 15 would find its
        // stored self on day 20 and be refused.
        posterior.ParamByName(QStringLiteral("ID_PARCELA"))
            ->SetAsFloat(Numero(d, QStringLiteral("ID_ROMANEIO_PAGAMENTO_PRAZO")));
        posterior.ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDateTime(vencimento->AsDateTime());
        posterior.Open();
        if (posterior.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0)
            Recusa(QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, "
                                  "verifique!"),
                   ui::mtError);
    };
    // These two are kept as members because the detail dialogs are opened on them. The two lookup
    // sources below are needed just while the combo boxes are set up here, and fontes_ keeps them
    // alive afterwards.
    DS_ComponentesPagFrete = fonte(Q_ComponentesPagFrete, QStringLiteral("DS_ComponentesPagFrete"));
    DS_InformacoesPagPrazo = fonte(Q_InformacoesPagPrazo, QStringLiteral("DS_InformacoesPagPrazo"));
    data::DataSource* dsTipos = fonte(Q_TipoPagamento, QStringLiteral("DS_TipoPagamento"));
    data::DataSource* dsAntecipacao = fonte(Q_AntecipacaoParcela, QStringLiteral("DS_AntecipacaoParcela"));

    // ---- Fields ----
    // Without a width the label is as wide as its caption, so it runs into no neighbour.
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w = 0) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, w > 0 ? w : l->Width(), 15);
    };
    // y is the top of the label and the box sits 16 pixels lower. Controls placed beside a box
    // must add this themselves: DBE_Responsavel is given 44, its box lands at 60, and so its
    // search button is placed at 60.
    auto edit = [this, pagamentos, &rotulo](const QString& nome, const QString& texto, const QString& campo, int x, int y,
                                            int w = 120) {
        rotulo(QStringLiteral("lbl") + nome, texto, x, y);
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(x, y + 16, w, 21);
        e->Bind(pagamentos, campo);
        return e;
    };
    // Two sources meet in this control: itens supplies the choices, while pagamentos is the record
    // in which the chosen CODIGO is stored.
    auto lista = [this, pagamentos, &rotulo](const QString& nome, const QString& texto, const QString& campo,
                                             data::DataSource* itens, int x, int y, int w) {
        rotulo(QStringLiteral("lbl") + nome, texto, x, y);
        auto* c = new ui::DBLookupComboBox(this, nome, this);
        c->SetBounds(x, y + 16, w, 21);
        c->SetListSource(itens);
        c->SetKeyField(QStringLiteral("CODIGO"));
        c->SetListField(QStringLiteral("DESCRICAO"));
        c->Bind(pagamentos, campo);
        return c;
    };
    // The parent is a parameter because the search buttons sit on the form, while the add, change
    // and delete buttons sit on a panel inside a tab.
    auto botao = [this](const QString& nome, ui::Control* pai, int x, int y, const QString& texto = QStringLiteral("...")) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, 24, 22);
        return b;
    };
    // Shows a name next to its code without letting the user type it. The exit handlers of the
    // code boxes fill the fields behind these texts.
    auto texto = [this, pagamentos](const QString& nome, const QString& campo, int x, int y, int w) {
        auto* t = new ui::DBText(this, nome, this);
        t->SetBounds(x, y, w, 15);
        t->Bind(pagamentos, campo);
        return t;
    };
    DBE_Responsavel = edit(QStringLiteral("DBE_Responsavel"), QStringLiteral("Responsável Pagamento"),
                           QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"), 8, 44, 90);
    B_Responsavel = botao(QStringLiteral("B_Responsavel"), this, 100, 60);
    DBT_Responsavel = texto(QStringLiteral("DBT_Responsavel"), QStringLiteral("FANTASIA"), 130, 63, 300);
    DBLK_TipoPagamento = lista(QStringLiteral("DBLK_TipoPagamento"), QStringLiteral("Tipo Pagamento"),
                               QStringLiteral("TIPO_PAGAMENTO"), dsTipos, 440, 44, 200);
    DBE_ValorTotalFrete = edit(QStringLiteral("DBE_ValorTotalFrete"), QStringLiteral("Valor Total Frete"),
                               QStringLiteral("VALOR_TOTAL_FRETE"), 8, 88);
    DBE_ValorContrato =
        edit(QStringLiteral("DBE_ValorContrato"), QStringLiteral("Valor Contrato"), QStringLiteral("VALOR_CONTRATO"), 136, 88);
    DBE_ValorAdiantamento = edit(QStringLiteral("DBE_ValorAdiantamento"), QStringLiteral("Valor Adiantamento"),
                                 QStringLiteral("VALOR_ADIANTAMENTO"), 264, 88);
    auto marca = [this, pagamentos](const QString& nome, const QString& texto, const QString& campo, int x, int y, int w) {
        auto* c = new ui::DBCheckBox(this, nome, this);
        c->SetCaption(texto);
        c->SetBounds(x, y, w, 17);
        // The flags are kept as 1 and 0 in the record, which is why HabilitaAntecipacao writes 0
        // to untick one.
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->Bind(pagamentos, campo);
        return c;
    };
    DBCB_PermiteAnteciparAdiantamento =
        marca(QStringLiteral("DBCB_PermiteAnteciparAdiantamento"), QStringLiteral("Permite antecipar o Adiantamento"),
              QStringLiteral("PERMITE_ANTECIPAR_ADIANTAMENTO"), 392, 106, 230);
    DBCB_AltoDesempenho = marca(QStringLiteral("DBCB_AltoDesempenho"), QStringLiteral("Transporte de Alto Desempenho"),
                                QStringLiteral("TRANSPORTE_ALTO_DESEMPENHO"), 8, 136, 230);
    DBLK_AntecipacaoParcela = lista(QStringLiteral("DBLK_AntecipacaoParcela"), QStringLiteral("Antecipação Parcela"),
                                    QStringLiteral("ANTECIPACAO_PARCELA"), dsAntecipacao, 264, 128, 340);
    DBE_Banco = edit(QStringLiteral("DBE_Banco"), QStringLiteral("Banco"), QStringLiteral("CODIGO_BANCO"), 8, 172, 70);
    B_Banco = botao(QStringLiteral("B_Banco"), this, 80, 188);
    DBT_NomeBanco = texto(QStringLiteral("DBT_NomeBanco"), QStringLiteral("NOME_BANCO"), 110, 191, 200);
    DBE_Agencia = edit(QStringLiteral("DBE_Agencia"), QStringLiteral("Agencia"), QStringLiteral("AGENCIA"), 320, 172, 80);
    DBE_DigitoAgencia = edit(QStringLiteral("DBE_DigitoAgencia"), QStringLiteral("Dígito"),
                             QStringLiteral("DIGITO_AGENCIA"), 404, 172, 30);
    DBE_CNPJ = edit(QStringLiteral("DBE_CNPJ"), QStringLiteral("CNPJ da IPEF"), QStringLiteral("CNPJ_EPEF"), 8, 216, 150);
    DBE_ChavePix = edit(QStringLiteral("DBE_ChavePix"), QStringLiteral("Chave PIX"), QStringLiteral("CHAVE_PIX"), 170, 216, 300);

    // ---- Components and installments ----
    PGC_Informacoes = new ui::PageControl(this, QStringLiteral("PGC_Informacoes"), this);
    PGC_Informacoes->SetBounds(8, 264, 704, 288);
    TBS_Componentes = new ui::TabSheet(this, QStringLiteral("TBS_Componentes"), PGC_Informacoes);
    TBS_Componentes->SetCaption(QStringLiteral("Componentes do Pagamento do Frete"));
    TBS_PagamentoPrazo = new ui::TabSheet(this, QStringLiteral("TBS_PagamentoPrazo"), PGC_Informacoes);
    TBS_PagamentoPrazo->SetCaption(QStringLiteral("Informações do Pagamento a Prazo"));
    // Fills one tab with a grid and its three buttons, and hands the created controls back through
    // the reference and pointer parameters. nomes and botoes must both be in the order add,
    // change, delete, because they are matched by index with the captions.
    auto pagina = [this, &botao](ui::TabSheet* aba, const QString& prefixo, data::DataSource* dados,
                                 std::initializer_list<std::pair<const char*, const char*>> colunas,
                                 std::array<const char*, 3> nomes, ui::cxGrid*& grade, ui::GridTableView*& visao,
                                 std::array<ui::SpeedButton**, 3> botoes) {
        auto* painel = new ui::Panel(this, prefixo + QStringLiteral("Botoes"), aba);
        // The panel takes a strip 40 pixels wide on the right and the grid fills what is left of
        // the tab.
        painel->SetAlign(ui::alRight);
        painel->SetWidth(40);
        painel->SetCaption(QString());
        const char* textos[] = {"+", "*", "-"};
        // The buttons are stacked 28 pixels apart, with their tops at 8, 36 and 64.
        for (int i = 0; i < 3; ++i)
            *botoes[i] = botao(QString::fromLatin1(nomes[i]), painel, 8, 8 + 28 * i, QString::fromLatin1(textos[i]));
        grade = new ui::cxGrid(this, prefixo, aba);
        grade->SetAlign(ui::alClient);
        visao = new ui::GridTableView(this, prefixo + QStringLiteral("DBTableView"));
        // Nothing is edited in the grid itself. Changes go through the detail dialogs, which add
        // their own input rules, and through the buttons that reopen the list afterwards.
        visao->OptionsData.Editing = false;
        visao->OptionsData.Inserting = false;
        visao->OptionsData.Deleting = false;
        visao->OptionsView.GroupByBox = false;
        for (const auto& [campo, titulo] : colunas) {
            ui::GridColumn* c = visao->CreateColumn(prefixo + QString::fromLatin1(campo));
            c->DataBinding.FieldName = QString::fromLatin1(campo);
            c->Caption = QString::fromUtf8(titulo);
            c->Width = 200;
        }
        visao->DataController.SetDataSource(dados);
        grade->Levels()->Add(prefixo + QStringLiteral("Level1"))->SetGridView(visao);
    };
    pagina(TBS_Componentes, QStringLiteral("CXG_Componentes"), DS_ComponentesPagFrete,
           {{"DESCRITIVO", "Tipo"}, {"VALOR_COMPONENTE", "Valor"}}, {"B_AddCompPag", "B_ModPagFrete", "B_ExcluiPagFrete"},
           CXG_Componentes, CXG_ComponentesDBTableView, {&B_AddCompPag, &B_ModPagFrete, &B_ExcluiPagFrete});
    pagina(TBS_PagamentoPrazo, QStringLiteral("CXG_PagamentoPrazo"), DS_InformacoesPagPrazo,
           {{"DATA_VENCIMENTO", "Data Vencimento"}, {"VALOR_PARCELA", "Valor Parcela"}},
           {"B_AddInfoPrazo", "B_ModPagPrazo", "B_ExcluiPagPrazo"}, CXG_PagamentoPrazo, CXG_PagamentoPrazoDBTableView,
           {&B_AddInfoPrazo, &B_ModPagPrazo, &B_ExcluiPagPrazo});

    DBE_Responsavel->OnExit = [this](ui::Component& s) { DBE_ResponsavelExit(s); };
    B_Responsavel->OnClick = [this](ui::Component& s) { B_ResponsavelClick(s); };
    DBE_Banco->OnExit = [this](ui::Component& s) { DBE_BancoExit(s); };
    B_Banco->OnClick = [this](ui::Component& s) { B_BancoClick(s); };
    // Branch and check digit share one handler, since either of them counts as bank data.
    DBE_Agencia->OnExit = [this](ui::Component& s) { DBE_AgenciaExit(s); };
    DBE_DigitoAgencia->OnExit = [this](ui::Component& s) { DBE_AgenciaExit(s); };
    DBE_CNPJ->OnExit = [this](ui::Component& s) { DBE_CNPJExit(s); };
    // Handled on click and on exit, so that the tab and the advance box follow the type whether it
    // is picked with the mouse or reached by keyboard.
    DBLK_TipoPagamento->OnClick = [this](ui::Component& s) { DBLK_TipoPagamentoCloseUp(s); };
    DBLK_TipoPagamento->OnExit = [this](ui::Component& s) { DBLK_TipoPagamentoCloseUp(s); };
    DBE_ValorAdiantamento->OnExit = [this](ui::Component& s) { DBE_ValorAdiantamentoExit(s); };
    B_AddCompPag->OnClick = [this](ui::Component& s) { B_AddCompPagClick(s); };
    B_ModPagFrete->OnClick = [this](ui::Component& s) { B_ModPagFreteClick(s); };
    B_ExcluiPagFrete->OnClick = [this](ui::Component& s) { B_ExcluiPagFreteClick(s); };
    B_AddInfoPrazo->OnClick = [this](ui::Component& s) { B_AddInfoPrazoClick(s); };
    B_ModPagPrazo->OnClick = [this](ui::Component& s) { B_ModPagPrazoClick(s); };
    B_ExcluiPagPrazo->OnClick = [this](ui::Component& s) { B_ExcluiPagPrazoClick(s); };
    // A double click does what the change button does, including its return on an empty list.
    CXG_ComponentesDBTableView->OnDblClick = [this](ui::GridTableView&) { B_ModPagFreteClick(*B_ModPagFrete); };
    CXG_PagamentoPrazoDBTableView->OnDblClick = [this](ui::GridTableView&) { B_ModPagPrazoClick(*B_ModPagPrazo); };
    FirstTabField = DBE_Responsavel;
    Create();
}

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::~TF_Faturamento_Detalhe_RomaneioPagamentoFrete() = default;

// The exit handlers ask this before they write to the payment. They also run from FormShow, where
// the record may be open just for viewing, and writing to it would then be out of place.
bool TF_Faturamento_Detalhe_RomaneioPagamentoFrete::EditandoPagamento() const {
    return detalhe::EmEdicao(MainTable);
}

// Read from the current payment row at each call, so new detail rows, the detail queries and the
// closing check refer to the same payment.
double TF_Faturamento_Detalhe_RomaneioPagamentoFrete::IdPagamento() const {
    return Numero(Pagamento(), QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"));
}

// The query is closed first so that the payment ID set here takes effect when it opens. Serves
// both the first display and the refresh after a component dialog.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AbreComponentes() {
    Q_ComponentesPagFrete->Close();
    Q_ComponentesPagFrete->ParamByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsFloat(IdPagamento());
    Q_ComponentesPagFrete->Open();
}

// Because the query sorts by due date, reopening it also puts a new or moved installment in its
// place in the list.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AbreParcelas() {
    Q_InformacoesPagPrazo->Close();
    Q_InformacoesPagPrazo->ParamByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsFloat(IdPagamento());
    Q_InformacoesPagPrazo->Open();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(ui::Component& sender) {
    Q_TipoPagamento->Close();
    Q_TipoPagamento->Open();
    if (!Campo(Pagamento(), "ID_RESPONSAVEL_PAGAMENTO").isEmpty()) DBE_ResponsavelExit(*DBE_Responsavel);
    Q_AntecipacaoParcela->Close();
    Q_AntecipacaoParcela->Open();
    // Both lists are opened before the type handler runs, because that handler looks for
    // installments when the type is 0.
    AbreComponentes();
    AbreParcelas();
    DBLK_TipoPagamentoCloseUp(*DBLK_TipoPagamento);
    // Sets the bank boxes from the CNPJ before DBE_CNPJExit runs. That handler moves the focus to
    // the bank when it sees the box go from disabled to enabled, and here it finds the state
    // already settled.
    HabilitaBanco();
    DBE_CNPJExit(*DBE_CNPJ);
    // Comes after DBE_CNPJExit, which may have cleared the bank fields. If a record in edit holds
    // both a CNPJ and bank data, the CNPJ is thus the one that stays.
    HabilitaCNPJ();
    TF_DetailGrid5::FormShow(sender);
}

// ---- Responsible and bank ---------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBE_ResponsavelExit(ui::Component&) {
    // Looks up the name for the typed code and stores it in FANTASIA, which the text beside the
    // box displays. An empty code ends the handler without a message, so the field can be left
    // blank.
    data::Query& p = Pagamento();
    const QString codigo = Campo(p, "ID_RESPONSAVEL_PAGAMENTO");
    if (codigo.isEmpty()) return;
    // The trade name is preferred and the full name stands in when it is null. An invalid result
    // is taken to mean that no such entity exists.
    const QVariant fantasia = faturamento::Valor(
        QStringLiteral("SELECT NVL(FANTASIA, NOME) FROM VELDA_VEN.V_ENTIDADE WHERE ID_ENTIDADE = :VALOR"), codigo.toDouble());
    const bool achou = fantasia.isValid();
    if (!achou) ui::MessageDlg(QStringLiteral("Entidade não encontrada. Por favor, verifique!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    // Past this point the payment is changed, so a record that is just being viewed gets at most
    // the message above.
    if (!EditandoPagamento()) return;
    if (achou) {
        p.FieldByName(QStringLiteral("FANTASIA"))->SetValue(fantasia);
        return;
    }
    // An unknown code is removed together with its name, so the two do not disagree, and the focus
    // goes back for another try. No exception is raised here, unlike in DBE_BancoExit.
    p.FieldByName(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"))->Clear();
    p.FieldByName(QStringLiteral("FANTASIA"))->Clear();
    if (DBE_Responsavel->CanFocus()) DBE_Responsavel->SetFocus();
}

// The search form returns the chosen code through codigo. An invalid, null or empty value counts
// as no choice and leaves the payment as it was.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ResponsavelClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", FANTASIA \"Nome Fantasia\" "
                                           "FROM VELDA_VEN.V_ENTIDADE ORDER BY ID_ENTIDADE"),
                            1, codigo, QString(), pgWordSearch, 3, 2);
    if (!codigo.isValid() || codigo.isNull() || codigo.toString().isEmpty() || !EditandoPagamento()) return;
    Pagamento().FieldByName(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"))->SetValue(codigo);
    // The code was set by the program and not typed, so the exit handler is called directly to
    // look up the name.
    DBE_ResponsavelExit(*DBE_Responsavel);
}

// Checks the bank code and then lets the bank data act on the CNPJ. An empty code skips the lookup
// but still reaches DadosBancariosAlterados, so emptying the bank can make the CNPJ box available
// again.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBE_BancoExit(ui::Component&) {
    data::Query& p = Pagamento();
    const QString codigo = Campo(p, "CODIGO_BANCO");
    if (!codigo.isEmpty()) {
        const QVariant nome = faturamento::Valor(
            QStringLiteral("SELECT NOME FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :VALOR"), codigo.toDouble());
        if (!nome.isValid()) {
            ui::MessageDlg(QStringLiteral("Banco não encontrado. Por favor, verifique!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            if (EditandoPagamento()) {
                p.FieldByName(QStringLiteral("CODIGO_BANCO"))->Clear();
                p.FieldByName(QStringLiteral("NOME_BANCO"))->Clear();
            }
            if (DBE_Banco->CanFocus()) DBE_Banco->SetFocus();
            // Abort raises an exception that ends the handler and whatever called it without a
            // further message. DadosBancariosAlterados is therefore not reached with an unknown
            // bank.
            rtl::Abort();
        }
        if (EditandoPagamento()) p.FieldByName(QStringLiteral("NOME_BANCO"))->SetValue(nome);
    }
    DadosBancariosAlterados();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_BancoClick(ui::Component&) {
    // While a CNPJ is filled in, HabilitaBanco disables this button; the test also covers a call
    // that does not come from a mouse click.
    if (!B_Banco->Enabled()) return;
    QVariant codigo;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VELDA_FIN.BANCO ORDER BY CODIGO_BANCO"), 1, codigo,
        QString(), pgWordSearch, 3, 2);
    if (!codigo.isValid() || codigo.isNull() || codigo.toString().isEmpty() || !EditandoPagamento()) return;
    Pagamento().FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(codigo);
    // Fills in the bank name and clears the CNPJ, just as if the code had been typed and the box
    // left.
    DBE_BancoExit(*DBE_Banco);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBE_AgenciaExit(ui::Component&) {
    DadosBancariosAlterados();
}

// Bank data given: the payment institution's CNPJ goes.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DadosBancariosAlterados() {
    data::Query& p = Pagamento();
    // One filled field out of the three is enough: a branch without a bank code already counts as
    // bank data.
    const bool comBanco = !Campo(p, "CODIGO_BANCO").isEmpty() || !Campo(p, "AGENCIA").isEmpty() ||
                          !Campo(p, "DIGITO_AGENCIA").isEmpty();
    if (EditandoPagamento() && comBanco && !Campo(p, "CNPJ_EPEF").isEmpty())
        p.FieldByName(QStringLiteral("CNPJ_EPEF"))->Clear();
    // Called after the clearing and also when nothing was cleared, since the user may have just
    // emptied the last bank field.
    HabilitaCNPJ();
}

// Bank data and CNPJ exclude each other. The CNPJ box is open while bank, branch and check digit
// are all empty, and HabilitaBanco applies the opposite rule to the bank boxes. Grey marks the
// side that is closed.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaCNPJ() {
    data::Query& p = Pagamento();
    const bool habilita = Campo(p, "CODIGO_BANCO").isEmpty() && Campo(p, "AGENCIA").isEmpty() &&
                          Campo(p, "DIGITO_AGENCIA").isEmpty();
    DBE_CNPJ->SetEnabled(habilita);
    DBE_CNPJ->SetColor(habilita ? ui::clWindow : ui::clMenu);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaBanco() {
    const bool habilita = Campo(Pagamento(), "CNPJ_EPEF").isEmpty();
    for (ui::DBEdit* e : {DBE_Banco, DBE_Agencia, DBE_DigitoAgencia}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clMenu);
    }
    // The search button follows the boxes, or a bank could be picked while they are closed.
    B_Banco->SetEnabled(habilita);
}

// A payment institution given: the bank data go.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBE_CNPJExit(ui::Component&) {
    data::Query& p = Pagamento();
    // The counterpart of DadosBancariosAlterados: whichever side was filled in last clears the
    // other. The bank name goes too, as it belongs to the code.
    if (EditandoPagamento() && !Campo(p, "CNPJ_EPEF").isEmpty()) {
        const bool semBanco = Campo(p, "CODIGO_BANCO").isEmpty() && Campo(p, "AGENCIA").isEmpty() &&
                              Campo(p, "DIGITO_AGENCIA").isEmpty();
        if (!semBanco)
            for (const char* campo : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
                p.FieldByName(QString::fromLatin1(campo))->Clear();
    }
    // The state before HabilitaBanco is kept so that the focus moves just when the bank box has
    // become available, that is, after the CNPJ was emptied. Leaving an already empty CNPJ box
    // does not pull the user back to the bank.
    const bool estava = DBE_Banco->Enabled();
    HabilitaBanco();
    if (!estava && DBE_Banco->Enabled() && DBE_Banco->CanFocus()) DBE_Banco->SetFocus();
}

// ---- Type and advance -------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp(ui::Component&) {
    // Type 1 is payment in installments: it shows the installments tab and unlocks the advance.
    // Any other value, an empty one included, hides the tab and locks the advance.
    data::Query& p = Pagamento();
    const QString tipo = Campo(p, "TIPO_PAGAMENTO");
    const bool prazo = tipo == QLatin1String("1");
    TBS_PagamentoPrazo->SetTabVisible(prazo);
    DBE_ValorAdiantamento->SetReadOnly(!prazo);
    DBE_ValorAdiantamento->SetColor(prazo ? ui::clWindow : ui::clMenu);
    // Tested apart from prazo because data is removed here. A payment whose type is still empty
    // has its controls locked but loses neither installments nor advance.
    if (tipo == QLatin1String("0") && EditandoPagamento()) {
        if (Q_InformacoesPagPrazo->Active() && !Q_InformacoesPagPrazo->IsEmpty()) {
            // Installments are stored rows, so the user is asked before they are deleted. With an
            // empty list the question is not put.
            if (ui::MessageDlg(QStringLiteral("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. "
                                              "Se Continuar Será Apagada."),
                               ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
                while (!Q_InformacoesPagPrazo->IsEmpty()) Q_InformacoesPagPrazo->Delete();
            } else {
                // The user keeps the installments, so the type returns to 1 and the three controls
                // that were switched off above are switched on again.
                p.FieldByName(QStringLiteral("TIPO_PAGAMENTO"))->SetAsInteger(1);
                TBS_PagamentoPrazo->SetTabVisible(true);
                DBE_ValorAdiantamento->SetReadOnly(false);
                DBE_ValorAdiantamento->SetColor(ui::clWindow);
            }
        }
        // The type is read afresh because the answer above may have set it back to 1. With an
        // advance of 500, confirming the change sets it to 0, while declining leaves 500 in place.
        if (Campo(p, "TIPO_PAGAMENTO") == QLatin1String("0") && Numero(p, QStringLiteral("VALOR_ADIANTAMENTO")) > 0)
            p.FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"))->SetAsFloat(0);
    }
    // Comes last because it depends on the advance, which may have just been set to zero.
    HabilitaAntecipacao();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBE_ValorAdiantamentoExit(ui::Component&) {
    HabilitaAntecipacao();
}

// Permission to anticipate the advance makes sense just when there is one, so the box is enabled
// for an advance above zero. Otherwise a tick left over from an earlier amount is removed.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaAntecipacao() {
    data::Query& p = Pagamento();
    const bool estava = DBCB_PermiteAnteciparAdiantamento->Enabled();
    const bool habilita = Numero(p, QStringLiteral("VALOR_ADIANTAMENTO")) > 0;
    DBCB_PermiteAnteciparAdiantamento->SetEnabled(habilita);
    if (!habilita && DBCB_PermiteAnteciparAdiantamento->Checked()) {
        DBCB_PermiteAnteciparAdiantamento->SetChecked(false);
        // The field is written as well as the box, so the stored flag does not keep an old 1.
        if (EditandoPagamento()) p.FieldByName(QStringLiteral("PERMITE_ANTECIPAR_ADIANTAMENTO"))->SetAsInteger(0);
    }
    // The focus moves just at the change from disabled to enabled. Raising the advance from 0 to
    // 500 leads to the box, but going from 500 to 600 does not.
    if (!estava && habilita && DBCB_PermiteAnteciparAdiantamento->CanFocus()) DBCB_PermiteAnteciparAdiantamento->SetFocus();
}

// ---- Components and installments --------------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::GravaPagamento() {
    // Detail rows are stored the moment they are posted and carry this payment's ID, so the
    // payment has to be saved before one is added. Outside edit mode there is nothing to save.
    if (!EditandoPagamento()) return;
    Grava();
    // Saving can end the edit state, and the user is still in the middle of the form, so editing
    // is resumed.
    if (!EditandoPagamento()) Pagamento().Edit();
}

// The payment is saved before the dialog is created, so an exception during saving means that no
// component is started.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddCompPagClick(ui::Component&) {
    GravaPagamento();
    AbreDialogo<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(
        this, DS_ComponentesPagFrete,
        [this](TF_Faturamento_Detalhe_RomaneioCompPagFrete& f) { f.NovoRegistro(Q_ComponentesPagFrete); },
        [this] { AbreComponentes(); });
}

// Works on the component currently selected in the list. It needs no saving of the payment
// beforehand, since the row it changes is already stored.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPagFreteClick(ui::Component&) {
    if (Q_ComponentesPagFrete->IsEmpty()) return;
    AbreDialogo<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(
        this, DS_ComponentesPagFrete,
        [this](TF_Faturamento_Detalhe_RomaneioCompPagFrete& f) { f.AlteraRegistro(Q_ComponentesPagFrete); },
        [this] { AbreComponentes(); });
}

// Deletion goes through the dialog class's ExcluiRegistro, and the AfterDelete handler then stores
// it. The list is reopened whether or not the row was removed.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiPagFreteClick(ui::Component&) {
    if (Q_ComponentesPagFrete->IsEmpty()) return;
    AbreDialogo<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(
        this, DS_ComponentesPagFrete,
        [this](TF_Faturamento_Detalhe_RomaneioCompPagFrete& f) { f.ExcluiRegistro(Q_ComponentesPagFrete, true, 0); },
        [this] { AbreComponentes(); });
}

// Saves the payment first for the same reason as with components. The row then has to pass the
// BeforePost rules on date, amount and order.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddInfoPrazoClick(ui::Component&) {
    GravaPagamento();
    AbreDialogo<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(
        this, DS_InformacoesPagPrazo,
        [this](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& f) { f.NovoRegistro(Q_InformacoesPagPrazo); },
        [this] { AbreParcelas(); });
}

// With no installment selected there is nothing to change, so an empty list ends the handler
// before a dialog is created. This also covers a double click on an empty grid.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPagPrazoClick(ui::Component&) {
    if (Q_InformacoesPagPrazo->IsEmpty()) return;
    AbreDialogo<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(
        this, DS_InformacoesPagPrazo,
        [this](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& f) { f.AlteraRegistro(Q_InformacoesPagPrazo); },
        [this] { AbreParcelas(); });
}

// Removing an installment can leave the payment out of balance for a while; the totals are
// compared when the form closes, not here.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiPagPrazoClick(ui::Component&) {
    if (Q_InformacoesPagPrazo->IsEmpty()) return;
    AbreDialogo<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(
        this, DS_InformacoesPagPrazo,
        [this](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& f) { f.ExcluiRegistro(Q_InformacoesPagPrazo, true, 0); },
        [this] { AbreParcelas(); });
}

// ---- Closing ----------------------------------------------------------------------------------------------

// The stored payment must be whole: its components make up the contract, and a term payment has
// installments that with the advance make it up too.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // A separate query reads the payment back from its table, so amounts typed but not saved do
    // not count. Each total has its own subquery: joining both detail tables would multiply the
    // rows, and with two components and three installments every component would be summed three
    // times.
    data::Query pagamento(&Data_Base(), QStringLiteral("Q_PagamentoGravado"));
    pagamento.SQL().SetText(QStringLiteral(
        "SELECT P.TIPO_PAGAMENTO, NVL(P.VALOR_CONTRATO, 0) VALOR_CONTRATO, NVL(P.VALOR_ADIANTAMENTO, 0) VALOR_ADIANTAMENTO, "
        "(SELECT NVL(SUM(C.VALOR_COMPONENTE), 0) FROM VELDA_FIS.ROM_COMPONENTES_PAG_FRETE C "
        "  WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = P.ID_ROMANEIO_PAGAMENTO_FRETE) COMPONENTES, "
        "(SELECT NVL(SUM(R.VALOR_PARCELA), 0) FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO R "
        "  WHERE R.ID_ROMANEIO_PAGAMENTO_FRETE = P.ID_ROMANEIO_PAGAMENTO_FRETE) PARCELAS, "
        "(SELECT COUNT(*) FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO R "
        "  WHERE R.ID_ROMANEIO_PAGAMENTO_FRETE = P.ID_ROMANEIO_PAGAMENTO_FRETE) QUANTIDADE_PARCELAS "
        "FROM VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE P WHERE P.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"));
    pagamento.ParamByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsFloat(IdPagamento());
    pagamento.Open();
    QString falha;
    // With no stored row, as for a new payment that was given up, there is nothing to check and
    // the form may close.
    if (!pagamento.IsEmpty()) {
        const double contrato = Numero(pagamento, QStringLiteral("VALOR_CONTRATO"));
        const bool prazo = Numero(pagamento, QStringLiteral("TIPO_PAGAMENTO")) == 1;
        // Within a cent.
        auto difere = [](double a, double b) {
            // The difference is taken in decimal arithmetic and compared at two places. Against a
            // contract of 100.00, a total of 99.99 passes and 99.98 does not.
            return ComparaDecimais(2, std::fabs(hostdb::decimal::sub(a, b)), 0.01) > 0;
        };
        // The first rule that fails gives the message, and this one holds for both payment types.
        // A contract of 1000 in installments passes with components of 800 and 200, an advance of
        // 300 and two installments of 350. The number of installments is tested apart from their
        // sum, because an advance of 1000 with no installment would add up correctly and still not
        // be a term payment.
        if (difere(Numero(pagamento, QStringLiteral("COMPONENTES")), contrato))
            falha = QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
        else if (prazo && Numero(pagamento, QStringLiteral("QUANTIDADE_PARCELAS")) < 1)
            falha = QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, "
                                   "verifique!");
        else if (prazo &&
                 difere(hostdb::decimal::add(Numero(pagamento, QStringLiteral("PARCELAS")),
                                             Numero(pagamento, QStringLiteral("VALOR_ADIANTAMENTO"))),
                        contrato))
            falha = QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o "
                                   "Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!");
    }
    if (!falha.isEmpty()) {
        ui::MessageDlg(falha, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // Puts the payment back in edit so the user can correct it at once; caNone keeps the form
        // open, and the return skips the base class's closing work.
        if (!EditandoPagamento()) Pagamento().Edit();
        action = ui::caNone;
        return;
    }
    TF_DetailGrid5::FormClose(sender, action);
}
