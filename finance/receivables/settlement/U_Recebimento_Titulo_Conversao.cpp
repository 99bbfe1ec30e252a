/*
 * Replaces a set of receivable titles with new ones of the same total and records the exchange.
 * The origins are the lines the calling window holds in its work table; the new titles are
 * gathered in a cached dataset that starts empty, is edited through one detail form and reaches
 * the database title by title, before the conversion itself is saved. OK compares both totals,
 * then writes a conversion header and an item per origin and per new title in one transaction.
 * Cancelling or closing deletes the new titles again, and the flags gravado and desfeito decide
 * whether that undo still has to run.
 */
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {
// One list feeds the SELECT, the INSERT and the UPDATE, so a column added here is read and written
// everywhere at once. Each name must be a real column of TITULO_RECEBER; the joined descriptions
// are kept out because they must not be written back.
const char* const Colunas[] = {"SEQUENCIAL_TITULO_RECEBER",
                               "NUMERO_TITULO",
                               "CODIGO_EMPRESA",
                               "CODIGO_EMPRESA_LOCAL",
                               "CODIGO_EMPRESA_ORIGEM",
                               "ORIGEM",
                               "CODIGO_CLIENTE",
                               "CODIGO_EMPENHO",
                               "CODIGO_REPRESENTANTE",
                               "ID_ESPECIE_COBRANCA",
                               "CODIGO_INDICE",
                               "DATA_EMISSAO",
                               "DATA_VENCIMENTO_ORIGINAL",
                               "DATA_VENCIMENTO",
                               "VALOR",
                               "MULTA",
                               "MORA_DIARIA",
                               "DESCONTO",
                               "DATA_DESCONTO",
                               "ABATIMENTO",
                               "DESPESAS",
                               "NUMERO_TITULO_BANCO",
                               "CODIGO_ESPECIE",
                               "SEQUENCIAL_ESPECIE_TITULO",
                               "CODIGO_BANCO",
                               "OBSERVACAO"};

// Date columns are told by their prefix: DATA_VENCIMENTO matches, DESCONTO does not. A date column
// named otherwise would be saved with its time of day.
bool Data(const char* c) {
    return QByteArray(c).startsWith("DATA_");
}

// Two decimals with thousands grouping; the zero in the mask makes an empty total show as zero,
// not as blank.
QString Formata(double v) {
    return rtl::FormatFloat(QStringLiteral(",0.00"), v);
}
}  // namespace

// The window passed in must outlive this dialog: its dataset is used directly and its pointer is
// kept in tela. The SQL and the dataset events are set up before the controls that show the data.
TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(TF_Recebimento_Titulo* owner)
    : TFilter(owner, QStringLiteral("F_Recebimento_Titulo_Conversao")),
      Q_Titulo_Destino(&Data_Base(), "Q_Titulo_Destino"),
      DS_Titulo_Destino(&Q_Titulo_Destino),
      tela(owner) {
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    SetClientWidth(640);
    SetClientHeight(450);
    QStringList campos, valores, sets;
    // For DATA_VENCIMENTO the three lists receive T.DATA_VENCIMENTO, TRUNC(:DATA_VENCIMENTO) and
    // DATA_VENCIMENTO = TRUNC(:DATA_VENCIMENTO).
    for (const char* c : Colunas) {
        const QString nome = QLatin1String(c);
        campos << QStringLiteral("T.") + nome;
        // TRUNC drops the time, so that saved dates compare equal by day.
        const QString v = Data(c) ? QStringLiteral("TRUNC(:%1)").arg(nome) : QLatin1Char(':') + nome;
        valores << v;
        // The key is left out of the SET list: it identifies the row in the WHERE and must not
        // change.
        if (nome != QLatin1String("SEQUENCIAL_TITULO_RECEBER")) sets << nome + QStringLiteral(" = ") + v;
    }
    // The condition on key -1 gives the dataset its columns without loading existing titles, so it
    // holds what is added in this dialog. The descriptions come from the joins; a row inserted
    // here has not been through them, which is why NovoTitulo fills them by hand.
    Q_Titulo_Destino.SQL().SetText(
        QStringLiteral(
            "SELECT %1,\n"
            "       E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
            "       SUBSTR(VELDA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) "
            "RAZAO_SOCIAL_REPRESENTANTE,\n"
            "       EM.DESCRICAO DESCRICAO_EMPENHO, EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
            "       I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
            "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
            "  FROM VELDA_FIN.TITULO_RECEBER T\n"
            "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
            "T.SEQUENCIAL_ESPECIE_TITULO\n"
            "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
            "  LEFT JOIN VELDA_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
            "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1")
            .arg(campos.join(QStringLiteral(", "))));
    QStringList nomes;
    for (const char* c : Colunas) nomes << QLatin1String(c);
    // Names and values pair up by position. Both lists walk Colunas in the same order, so neither
    // may be filtered or sorted alone.
    UPD_Titulo_Destino.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (%1)\nVALUES (%2)")
            .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // The OLD_ parameter carries the key as it was before the edit, so the row is found by its
    // stored value.
    UPD_Titulo_Destino.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET %1\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")
            .arg(sets.join(QStringLiteral(", "))));
    UPD_Titulo_Destino.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                       ":OLD_SEQUENCIAL_TITULO_RECEBER"));
    // With cached updates a Post stays in memory until ApplyUpdates. The update object supplies
    // the statements, since the SELECT is a join and names columns of other tables.
    Q_Titulo_Destino.SetCachedUpdates(true);
    Q_Titulo_Destino.SetUpdateObject(&UPD_Titulo_Destino);
    // Formats are set after each opening, when the fields exist.
    Q_Titulo_Destino.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            if (auto* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
        // The daily interest needs four decimals: 0.0333 a day would read as 0.03 with two.
        if (auto* f = d.FindField(QStringLiteral("MORA_DIARIA")))
            f->SetDisplayFormat(QStringLiteral(",0.0000"));
    };
    // The order of these events matters. BeforeInsert runs while the dataset is still on its
    // existing rows and can add them up; OnNewRecord then puts the remainder in the new row.
    // Summing inside OnNewRecord would move the cursor off the row being inserted.
    Q_Titulo_Destino.BeforeInsert = [this](data::Dataset&) { CalculaValorNovoTitulo(); };
    Q_Titulo_Destino.OnNewRecord = [this](data::Dataset& d) { NovoTitulo(d); };
    // An exception from this handler stops the Post, which is how an invalid title is refused.
    Q_Titulo_Destino.BeforePost = [this](data::Dataset& d) { AntesDeGravar(d); };

    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto botao = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, 80, 25);
        return b;
    };
    // Builds a group box with its grid and hands both back through the reference parameters, so
    // the member pointers are set here. The number n becomes part of the component names.
    auto grade = [this](ui::DBGrid*& g, ui::GroupBox*& caixa, int n, const QString& titulo, int y0,
                        const std::vector<std::pair<const char*, const char*>>& colunas,
                        data::DataSource* fonte) {
        caixa = new ui::GroupBox(this, QStringLiteral("GroupBox%1").arg(n), this);
        caixa->SetCaption(titulo);
        caixa->SetBounds(8, y0, 624, 170);
        g = new ui::DBGrid(this, QStringLiteral("DBGrid%1").arg(n), caixa);
        g->SetBounds(8, 18, 520, 124);
        // The grids cannot be typed into; changes go through the buttons and the detail form,
        // where the totals are refreshed afterwards.
        g->SetReadOnly(true);
        for (const auto& [campo, t] : colunas) {
            auto* c = g->Columns.Add();
            c->FieldName = QLatin1String(campo);
            c->Title.Caption = QString::fromUtf8(t);
            c->Width = 80;
        }
        g->SetDataSource(fonte);
    };
    int y = 48;
    rotulo(QStringLiteral("Label1"), QStringLiteral("Cliente"), this, 8, y, 50);
    Label_Cliente = rotulo(QStringLiteral("Label_Cliente"), QString(), this, 60, y, 572);
    y += 22;
    // This is the calling window's own dataset, not a copy: a line deleted or a cursor moved here
    // changes there too.
    DS_Origem.SetDataSet(&tela->Q_Recebimento_Titulo);
    // An origin counts with VALOR_BRUTO, a new title with VALOR; the totals and the conversion
    // items keep to the same pair.
    grade(DBGrid1, GroupBox1, 1, QStringLiteral("Origem"), y,
          {{"CODIGO_EMPRESA", "Empresa"},
           {"SEQUENCIAL_TITULO_RECEBER", "Chave"},
           {"CODIGO_ESPECIE", "Espécie"},
           {"NUMERO_TITULO", "Número Titulo"},
           {"DATA_VENCIMENTO", "Vencimento"},
           {"VALOR_BRUTO", "Valor"}},
          &DS_Origem);
    b_exclui_origem = botao(QStringLiteral("b_exclui_origem"), QStringLiteral("E&xclui"), GroupBox1, 536, 18);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Total"), GroupBox1, 380, 148, 40);
    Label_TotalOrigem = rotulo(QStringLiteral("Label_TotalOrigem"), QString(), GroupBox1, 424, 148, 100);
    Label_TotalOrigem->SetAlignment(ui::taRightJustify);
    y += 176;
    grade(DBGrid2, GroupBox2, 2, QStringLiteral("Destino"), y,
          {{"CODIGO_EMPRESA", "Empresa"},
           {"SEQUENCIAL_TITULO_RECEBER", "Chave"},
           {"CODIGO_ESPECIE", "Espécie"},
           {"NUMERO_TITULO", "Número Título"},
           {"DATA_VENCIMENTO", "Vencimento"},
           {"VALOR", "Valor"}},
          &DS_Titulo_Destino);
    b_adiciona = botao(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), GroupBox2, 536, 18);
    b_modifica = botao(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), GroupBox2, 536, 48);
    b_exclui = botao(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), GroupBox2, 536, 78);
    b_imprime = botao(QStringLiteral("b_imprime"), QStringLiteral("Im&prime"), GroupBox2, 536, 108);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Total"), GroupBox2, 380, 148, 40);
    lbTotalTitulo = rotulo(QStringLiteral("lbTotalTitulo"), QString(), GroupBox2, 424, 148, 100);
    lbTotalTitulo->SetAlignment(ui::taRightJustify);

    b_exclui_origem->OnClick = [this](ui::Component&) { b_exclui_origemClick(); };
    b_adiciona->OnClick = [this](ui::Component&) { b_adicionaClick(); };
    b_modifica->OnClick = [this](ui::Component&) { b_modificaClick(); };
    b_exclui->OnClick = [this](ui::Component&) { b_excluiClick(); };
    b_imprime->OnClick = [this](ui::Component&) { b_imprimeClick(); };
    // Setting key to 0 marks the key as handled, so the grid does not act on it as well. The shift
    // state must be exactly Ctrl; a bare Delete does nothing here.
    DBGrid1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_DELETE && shift == ui::ssCtrl) {
            key = 0;
            b_exclui_origemClick();
        }
    };
    DBGrid2->OnDblClick = [this](ui::Component&) { b_modificaClick(); };
    // Insert adds, Enter modifies and Ctrl+Delete deletes. Insert and Enter count without any
    // shift key, so combinations such as Shift+Insert pass through.
    DBGrid2->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_INSERT && shift == 0) {
            key = 0;
            b_adicionaClick();
        } else if (key == ui::VK_RETURN && shift == 0) {
            key = 0;
            b_modificaClick();
        } else if (key == ui::VK_DELETE && shift == ui::ssCtrl) {
            key = 0;
            b_excluiClick();
        }
    };
    // One detail form serves adding, modifying and deleting, and AntesDeGravar also reads its
    // plano_contas_unificado. It must therefore exist before the first title is posted.
    F_Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Closing the window is a "&Cancela": the new titles saved so far go again.
    OnClose = [this](ui::Component&, ui::TCloseAction&) {
        // After OK gravado is set and after Cancel desfeito is set, so the Close that both of them
        // call does not undo a saved conversion or repeat the undo.
        if (!gravado && !desfeito) {
            desfeito = true;
            Desfaz();
        }
    };
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() = default;

// Runs at every showing, so the flags are cleared for a new round: a gravado left over from an
// earlier save would keep a later close from undoing its titles.
void TF_Recebimento_Titulo_Conversao::FormShow() {
    gravado = desfeito = false;
    F_Detalhe->devolucao = tela->devolucao;
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (w.Active() && !w.IsEmpty()) {
        data::Query q(&Data_Base(), "Q_Cliente");
        q.SQL().SetText(
            QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"));
        // The client is taken from the current origin line and stands for the whole list in the
        // heading.
        q.ParamByName(QStringLiteral("CLIENTE"))
            ->SetAsFloat(w.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        q.Open();
        Label_Cliente->SetCaption(w.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString() +
                                  QStringLiteral(" - ") + q.Fields(0)->AsString());
    }
    Label_TotalOrigem->SetCaption(Formata(Q_Total()));
    Total_Titulo();
}

// Sums in the database, not over the dataset, so the cursor of the origin grid stays put. A
// deletion counts once it has been applied to the work table; NVL turns the sum of no rows into 0.
double TF_Recebimento_Titulo_Conversao::Q_Total() const {
    data::Query q(&Data_Base(), "Q_Total");
    q.SQL().SetText(QStringLiteral("SELECT NVL(SUM(VALOR_BRUTO), 0) FROM WORK_RECEBIMENTO"));
    q.Open();
    return q.Fields(0)->AsFloat();
}

// Must be called after each change to the new titles, as no dataset event does it. A closed or
// empty dataset shows zero.
void TF_Recebimento_Titulo_Conversao::Total_Titulo() {
    data::Query& d = Q_Titulo_Destino;
    double total = 0;
    if (d.Active() && !d.IsEmpty()) {
        // The walk moves the cursor, so the row is remembered and restored; with the controls
        // disabled the grid does not scroll through the rows meanwhile.
        const data::TBookmark atual = d.GetBookmark();
        d.DisableControls();
        for (d.First(); !d.Eof(); d.Next())
            total = hostdb::decimal::add(total, d.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        d.GotoBookmark(atual);
        d.EnableControls();
    }
    lbTotalTitulo->SetCaption(Formata(total));
}

// Works out what is left to distribute, as the value proposed for the next title. With origins of
// 1000.00 and new titles of 300.00 and 200.00 it leaves 500.00.
void TF_Recebimento_Titulo_Conversao::CalculaValorNovoTitulo() {
    double novos = 0;
    data::Query& d = Q_Titulo_Destino;
    if (d.Active() && !d.IsEmpty()) {
        const data::TBookmark atual = d.GetBookmark();
        for (d.First(); !d.Eof(); d.Next())
            novos = hostdb::decimal::add(novos, d.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        // Back to the user's row, so the insert that follows happens where it was asked for.
        d.GotoBookmark(atual);
    }
    // Goes below zero when the new titles already exceed the origins; NovoTitulo then proposes 0.
    valor_novo_titulo = hostdb::decimal::sub(Q_Total(), novos);
}

// Gives the new title its defaults, mostly copied from the current origin line, so that the user
// mainly corrects value and due date. It relies on valor_novo_titulo having been computed just
// before by the BeforeInsert handler.
void TF_Recebimento_Titulo_Conversao::NovoTitulo(data::Dataset& d) {
    data::Query& w = tela->Q_Recebimento_Titulo;
    // The key is needed before saving because it doubles as the title number.
    const double chave = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_RECEBER"));
    auto f = [&d](const char* c) { return d.FieldByName(QLatin1String(c)); };
    // Without an origin line the result is an empty QVariant, so the copied fields get no value
    // and the user has to fill them.
    auto linha = [&w](const char* c) {
        return w.Active() && !w.IsEmpty() ? w.FieldByName(QLatin1String(c))->Value() : QVariant();
    };
    f("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(chave);
    // The 'f' format with no decimals writes the number in full; the default format of
    // QString::number would turn 1234567 into 1.23457e+06.
    f("NUMERO_TITULO")->SetAsString(QString::number(chave, 'f', 0));
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        f(c)->SetValue(linha("CODIGO_EMPRESA"));
    f("ORIGEM")->SetAsString(QStringLiteral("D"));
    for (const char* c :
         {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA", "CODIGO_INDICE"})
        f(c)->SetValue(linha(c));
    f("DATA_EMISSAO")->SetValue(linha("DATA"));
    // With 1000.00 to convert and 1200.00 already distributed the remainder is -200.00, and the
    // title starts at 0.
    f("VALOR")->SetAsFloat(valor_novo_titulo > 0 ? valor_novo_titulo : 0);
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) f(c)->SetAsFloat(0);
    f("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
    data::Query e(&Data_Base(), "Q_EspecieNPR");
    e.SQL().SetText(
        QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO, DESCRICAO FROM VELDA_FIN.ESPECIE_TITULO WHERE "
                       "CODIGO_ESPECIE = 'NPR'"));
    e.Open();
    // The proposed kind is set just when NPR is registered; otherwise code, key and description
    // stay open for the user.
    if (!e.IsEmpty()) {
        f("CODIGO_ESPECIE")->SetAsString(QStringLiteral("NPR"));
        f("SEQUENCIAL_ESPECIE_TITULO")->SetValue(e.Fields(0)->Value());
        f("DESCRICAO_ESPECIE_TITULO")->SetValue(e.Fields(1)->Value());
    }
    // Each name is a subquery or function call on DUAL, so one row comes back even when a code is
    // not found, and that name alone is null.
    data::Query n(&Data_Base(), "Q_Nomes");
    n.SQL().SetText(QStringLiteral(
        "SELECT (SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA),\n"
        "       (SELECT DESCRICAO FROM VELDA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO),\n"
        "       SUBSTR(VELDA_FIN.DESCRICAO_REPRESENTANTE(:REPRESENTANTE), 1, 40),\n"
        "       (SELECT DESCRICAO FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE),\n"
        "       (SELECT RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE),\n"
        "       (SELECT DESCRICAO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :COBRANCA) "
        "FROM DUAL"));
    n.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(f("CODIGO_EMPRESA")->AsFloat());
    n.ParamByName(QStringLiteral("EMPENHO"))->SetAsFloat(f("CODIGO_EMPENHO")->AsFloat());
    n.ParamByName(QStringLiteral("REPRESENTANTE"))->SetAsFloat(f("CODIGO_REPRESENTANTE")->AsFloat());
    n.ParamByName(QStringLiteral("INDICE"))->SetAsFloat(f("CODIGO_INDICE")->AsFloat());
    n.ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(f("CODIGO_CLIENTE")->AsFloat());
    n.ParamByName(QStringLiteral("COBRANCA"))->SetAsFloat(f("ID_ESPECIE_COBRANCA")->AsFloat());
    n.Open();
    // Same order as the columns of the query above: the loop pairs them by index, so a name added
    // to one must be added to the other at the same place.
    const char* nomes[] = {"RAZAO_SOCIAL_EMPRESA_ORIGEM", "DESCRICAO_EMPENHO",
                           "RAZAO_SOCIAL_REPRESENTANTE",  "DESCRICAO_INDICE",
                           "RAZAO_SOCIAL_CLIENTE",        "DESCRICAO_ESPECIE_COBRANCA"};
    for (int i = 0; i < 6; ++i) f(nomes[i])->SetValue(n.Fields(i)->Value());
}

// Checks a title just before it is posted. Each refusal shows its own message and then raises
// EAbort, which stops the Post.
void TF_Recebimento_Titulo_Conversao::AntesDeGravar(data::Dataset& d) {
    {
        // The user may have typed another code since the key was filled, so the key is looked up
        // again from the code. MIN returns one row in any case: the lowest key if a code is
        // registered twice, null if it is unknown.
        data::Query e(&Data_Base(), "Q_Especie");
        e.SQL().SetText(
            QStringLiteral("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM VELDA_FIN.ESPECIE_TITULO WHERE "
                           "CODIGO_ESPECIE = :ESPECIE"));
        e.ParamByName(QStringLiteral("ESPECIE"))
            ->SetAsString(d.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString());
        e.Open();
        d.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->SetValue(e.Fields(0)->Value());
    }
    const int unificado = F_Detalhe->plano_contas_unificado;
    const double empenho = d.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat();
    data::Query g(&Data_Base(), "Q_GrupoEmpenho");
    // The count is 0 both for a group of another type and for an empenho that does not exist or
    // has no group, so all of these are refused alike.
    g.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_GER.EMPENHO E\n"
        "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
        " WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    g.ParamByName(QStringLiteral("EMPENHO"))->SetAsFloat(empenho);
    g.Open();
    if (g.Fields(0)->AsInteger() == 0) {
        ui::MessageDlg(
            unificado != 0
                ? QStringLiteral(
                      "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
                                 "Operacionais' !"),
            ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    // Runs for the value 1 alone, while the wording above changes for any value other than 0. The
    // account must be active, marked for the financial module, without child accounts, and belong
    // to the title's company or to one that has it as a branch: for company 5, a branch of 1,
    // accounts of 5 or 1 pass.
    if (unificado == 1 && !d.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->IsNull()) {
        data::Query c(&Data_Base(), "Q_ContaEmpenho");
        c.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.EMPENHO E\n"
                           " WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 0) = 1 AND "
                           "NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1\n"
                           "   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL C\n"
                           "                WHERE C.CONTA = E.CODIGO_EMPENHO\n"
                           "                  AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                           "(SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
                           "                                                                        WHERE "
                           "F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                           "                  AND "
                           "VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)"));
        c.ParamByName(QStringLiteral("EMPENHO"))->SetAsFloat(empenho);
        c.ParamByName(QStringLiteral("EMPRESA"))
            ->SetAsFloat(d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        c.Open();
        if (c.Fields(0)->AsInteger() == 0) {
            ui::MessageDlg(
                QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                               "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                ui::mtError, {ui::mbOK});
            throw rtl::EAbort();
        }
    }
}

// Takes the current line out of the work table; the title itself is not touched. A transaction
// already open is used and committed together with the deletion.
void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick() {
    data::Query& w = tela->Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    data::Database& banco = Data_Base();
    // Committed at once, in a goods return as well: its wizard opens no transaction around the
    // settlement.
    if (!banco.InTransaction()) banco.StartTransaction();
    // Marks the line as deleted in the cache; the database sees it at ApplyUpdates.
    w.Delete();
    try {
        w.ApplyUpdates();
    } catch (...) {
        // Brings the line back to the grid, so that the screen agrees with the table after the
        // rollback.
        w.CancelUpdates();
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
    if (banco.InTransaction()) banco.Commit();
    // The cache is cleared after the database commit, since until then the deleted line may still
    // have to be restored.
    w.CommitUpdates();
    Label_TotalOrigem->SetCaption(Formata(Q_Total()));
}

// Needs no check for an open or filled dataset, unlike modifying and deleting: the first title is
// added to an empty list.
void TF_Recebimento_Titulo_Conversao::b_adicionaClick() {
    F_Detalhe->NovoRegistro(&Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick() {
    if (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty()) return;
    F_Detalhe->AlteraRegistro(&Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick() {
    data::Query& d = Q_Titulo_Destino;
    if (!d.Active() || d.IsEmpty()) return;
    F_Detalhe->ExcluiRegistro(&d);
    Total_Titulo();
}

// Prints the note of the selected title. Selection list 0 is emptied first, so that titles chosen
// earlier are not printed along.
void TF_Recebimento_Titulo_Conversao::b_imprimeClick() {
    data::Query& d = Q_Titulo_Destino;
    if (!d.Active() || d.IsEmpty()) return;
    LimpaClausulaIn(0);
    InsereClausulaIn(0, d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    // The notes' selection is committed at once, before the preview opens.
    Data_Base().CommitAtOnce();
    std::unique_ptr<TF_RRelatorioNotaPromissoria> nota(new TF_RRelatorioNotaPromissoria());
    // Closed first in case it is already open, so that Open reads the selection just stored.
    nota->Q_Relatorio.Close();
    nota->Q_Relatorio.Open();
    nota->Preview();
}

// Saves the conversion. Everything up to the transaction merely checks, so an early return leaves
// the dialog open with its titles intact.
void TF_Recebimento_Titulo_Conversao::B_OKClick(ui::Component&) {
    SetActiveControl(nullptr);
    data::Query& w = tela->Q_Recebimento_Titulo;
    data::Query& d = Q_Titulo_Destino;
    const bool semOrigem = !w.Active() || w.IsEmpty();
    const bool semDestino = !d.Active() || d.IsEmpty();
    if (semOrigem && semDestino) {
        ui::MessageDlg(QStringLiteral("Dados inválidos ! Processo Cancelado."), ui::mtError, {ui::mbOK});
        return;
    }
    // Read again from the work table, so that the check does not depend on the total shown
    // earlier.
    const double origem = Q_Total();
    Label_TotalOrigem->SetCaption(Formata(origem));
    // Stays at 0 without new titles, so the save then passes just when the origins total 0.00 as
    // well.
    double destino = 0;
    if (!semDestino)
        for (d.First(); !d.Eof(); d.Next())
            destino = hostdb::decimal::add(destino, d.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    // Compared as text with two decimals, so a difference that does not show in the cents does not
    // block the save: 100.001 and 100.00 both read as 100.00.
    if (rtl::FormatFloat(QStringLiteral(",##0.00"), origem) !=
        rtl::FormatFloat(QStringLiteral(",##0.00"), destino)) {
        ui::MessageDlg(
            QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                           "Processamento Cancelado."),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    data::Database& banco = Data_Base();
    // The conversion and its items are one transaction of the dialog's own, in a goods return as well.
    if (!banco.InTransaction()) banco.StartTransaction();
    // The origins' open values are read again under the write lock before anything is written: an origin
    // another clerk settled since "Baixar" refuses the save, the box shown after the rollback.
    if (!semOrigem && !tela->ConfereTitulosDasLinhas(w)) return;
    try {
        const double conversao = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_CONVERSAO_RECEBER"));
        data::Query c(&banco, "Q_Conversao");
        c.SQL().SetText(
            QStringLiteral("INSERT INTO VELDA_FIN.CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO_RECEBER, "
                           "CODIGO_EMPRESA, DATA_CONVERSAO,\n"
                           "  CODIGO_CLIENTE, VALOR, USUARIO_CRIACAO)\n"
                           "VALUES (:CONVERSAO, :EMPRESA, TRUNC(:DATA), :CLIENTE, :VALOR, USER)"));
        c.ParamByName(QStringLiteral("CONVERSAO"))->SetAsFloat(conversao);
        const bool linha = !semOrigem;
        auto* empresa = c.ParamByName(QStringLiteral("EMPRESA"));
        // The types are set explicitly because the values copied below may be null, and a null
        // carries no type of its own for the bind.
        empresa->SetDataType(data::ftFloat);
        // This variable hides the namespace of the same name, but a name before :: is not looked
        // up among variables, so data::ftDateTime still resolves.
        auto* data = c.ParamByName(QStringLiteral("DATA"));
        data->SetDataType(data::ftDateTime);
        auto* cliente = c.ParamByName(QStringLiteral("CLIENTE"));
        cliente->SetDataType(data::ftFloat);
        // The header follows the current origin line; without origins it follows the current new
        // title, whose issue date stands in for the settlement date.
        if (linha) {
            empresa->SetValue(w.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            data->SetValue(w.FieldByName(QStringLiteral("DATA"))->Value());
            cliente->SetValue(w.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        } else {
            empresa->SetValue(d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            data->SetValue(d.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
            cliente->SetValue(d.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        }
        c.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(destino);
        c.ExecSQL();
        data::Query i(&banco, "Q_ItemConversao");
        i.SQL().SetText(
            QStringLiteral("INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                           "SEQUENCIAL_CONVERSAO_RECEBER,\n"
                           "  TIPO_ITEM, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR)\n"
                           "VALUES (VELDA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :CONVERSAO, :TIPO, :ORIGEM, "
                           ":DESTINO, :VALOR)"));
        // Writes one side of the exchange: type O fills the origin key, type D the destination
        // key, and the other stays null. Origins of 600.00 and 400.00 turned into one title of
        // 1000.00 give a header of 1000.00 and three items.
        auto item = [&](const char* tipo, const QVariant& origemTitulo, const QVariant& destinoTitulo,
                        double valor) {
            i.ParamByName(QStringLiteral("CONVERSAO"))->SetAsFloat(conversao);
            i.ParamByName(QStringLiteral("TIPO"))->SetAsString(QLatin1String(tipo));
            for (auto [nome, v] : {std::pair{"ORIGEM", origemTitulo}, std::pair{"DESTINO", destinoTitulo}}) {
                auto* p = i.ParamByName(QLatin1String(nome));
                p->SetDataType(data::ftFloat);
                p->SetValue(v);
            }
            i.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
            i.ExecSQL();
        };
        if (!semOrigem)
            for (w.First(); !w.Eof(); w.Next())
                item("O", w.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(), QVariant(),
                     w.FieldByName(QStringLiteral("VALOR_BRUTO"))->AsFloat());
        if (!semDestino)
            for (d.First(); !d.Eof(); d.Next())
                item("D", QVariant(), d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(),
                     d.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    } catch (...) {
        // Both the database object and its connection are asked, so a transaction known to just
        // one of them is rolled back too. As gravado stays false, closing the dialog afterwards
        // still deletes the new titles.
        if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
        throw;
    }
    banco.Commit();
    // Must be set before Close, whose handler would otherwise delete the titles just converted.
    gravado = true;
    // The calling window reads its data again after the commit, so that it sees the saved state.
    tela->Reativa_Sql();
    SetModalResult(ui::mrOk);
    Close();
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(ui::Component&) {
    // Set before Close for the same reason: the close handler would run Desfaz a second time.
    desfeito = true;
    Desfaz();
    Close();
}

// Returns to the state before the dialog in three steps: roll back what is open, empty the origin
// list, delete the saved new titles. The rollback comes first so that the deletions do not join a
// half-finished transaction.
void TF_Recebimento_Titulo_Conversao::Desfaz() {
    data::Database& banco = Data_Base();
    data::Query& w = tela->Q_Recebimento_Titulo;
    data::Query& d = Q_Titulo_Destino;
    if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
    // The origin lines leave the screen's list only: the work table keeps them.
    if (w.Active()) {
        // Pending changes are dropped, then the deletions are accepted into the cache with
        // CommitUpdates and no ApplyUpdates, so no DELETE reaches the database.
        w.CancelUpdates();
        while (!w.IsEmpty()) w.Delete();
        w.CommitUpdates();
    }
    // If the dataset was never opened, no title was added and nothing is left to delete.
    if (!d.Active()) return;
    // Unsaved edits go first, which leaves the stored rows as the ones to delete.
    d.CancelUpdates();
    // The new titles were committed when saved, in a goods return as well: they are deleted again.
    try {
        while (!d.IsEmpty()) d.Delete();
        // Here the deletions are really sent, one DELETE by key for each title, in contrast to the
        // origin lines above.
        d.ApplyUpdates();
    } catch (...) {
        // The titles reappear in the list when the database refuses, since they still exist there,
        // and the error goes on to the caller.
        d.CancelUpdates();
        throw;
    }
    // The dataset is handed over with the commit; when the call returns false its cached deletions
    // are cleared here instead.
    if (!banco.CommitAtOnce({&d})) d.CommitUpdates();
}
