/*
 * Builds and runs the screen on which one freight bill is typed or altered, working straight on
 * the current row of the list's Q_Fretes rather than on a copy. The constructor lays out three
 * pages, binds the controls to bill fields and hooks the handlers; FormShow then gives a new bill
 * its key, number, series and date, or reruns the exit handlers to fill a stored bill's labels.
 * Lookups such as those for parties and cities write their code through EscreveERodaSaida, which
 * runs the same exit handler as typing. The transported notes sit in a cached dataset of their
 * own, changed through F_Frete_CTRC_Nota and reread by AbreNotas. Some handlers read labels or
 * values that others leave behind, so their order matters.
 */
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"

#include <algorithm>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Frete_CTRC_Nota.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Numbering.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// Set by the constructor and reset by the destructor, so it is null while no detail exists; code
// that reaches the form through it has to allow for that.
TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

namespace {

// Places caption-over-control pairs left to right on one line of a container.
struct Linha {
    // Owner of the labels the helper creates; pai below is the container they are placed in, whose
    // object name also goes into their names.
    ui::Form* form;
    ui::Control* pai;
    // Left edge of the next control. Poe, ComBotao and Valor move it on past what they placed plus
    // a gap of 8, so the order of the calls is the order on screen; callers also read or shift it
    // to fit in a control of their own.
    int x;
    // Top of the captions, fixed for the whole line; edits sit 16 below it.
    int y;
    // Counts the captions made so far, to number their object names.
    int n = 0;

    // Creates a caption at the current x without moving it; the caller does that once it knows the
    // wider of caption and control. The name joins container, line top and counter, as in
    // GroupBox_CTRC_L12_0, so two lines in one container need different y values to keep their
    // label names apart.
    ui::Label* Rotulo(const QString& caption) {
        auto* l = new ui::Label(form,
                                pai->objectName() + QStringLiteral("_L") + QString::number(y) +
                                    QLatin1Char('_') + QString::number(n++),
                                pai);
        // The caption is set before the bounds because Width() is read for them, and Poe and
        // ComBotao later compare that width with the control's.
        l->SetCaption(caption);
        l->SetBounds(x, y, l->Width(), 15);
        return l;
    }
    // Puts a captioned control on the line and returns it with its own type, so the result can go
    // straight into a member. The space taken is the wider of control and caption: from x 8, a
    // control 70 wide under a narrower caption leaves x at 8 + 70 + 8 = 86, while a caption 90
    // wide would leave it at 106. An empty caption creates no label.
    template <class C>
    C* Poe(C* c, const QString& caption, int largura, int altura = 21) {
        int ocupa = largura;
        if (!caption.isEmpty()) ocupa = std::max(ocupa, Rotulo(caption)->Width());
        c->SetBounds(x, y + 16, largura, altura);
        x += ocupa + 8;
        return c;
    }
    // An edit with its lookup button right after it.
    ui::DBEdit* ComBotao(ui::DBEdit* e, ui::SpeedButton* b, const QString& caption, int largura) {
        // The 22 is a gap of 1 plus the button's 21. With x 8 and largura 70 the edit covers 8 to
        // 78, the button starts at 79, and the next control starts at 8 + 92 + 8 = 108 unless the
        // caption is wider than 92.
        int ocupa = largura + 22;
        if (!caption.isEmpty()) ocupa = std::max(ocupa, Rotulo(caption)->Width());
        e->SetBounds(x, y + 16, largura, 21);
        b->SetBounds(x + largura + 1, y + 16, 21, 21);
        b->SetCaption(QStringLiteral("..."));
        x += ocupa + 8;
        return e;
    }
    // A value label (not a caption of its own) as wide as given.
    ui::Label* Valor(const QString& nome, int largura) {
        auto* l = new ui::Label(form, nome, pai);
        // With automatic sizing off the label keeps its reserved width whatever text an exit
        // handler puts in it later, so a long city name cannot run over its neighbour.
        l->SetAutoSize(false);
        // Three pixels lower than an edit would start, so that the text lines up with the text
        // inside the edits of the same line.
        l->SetBounds(x, y + 19, largura, 15);
        x += largura + 8;
        return l;
    }
};

QString Texto(const data::Dataset& q, const QString& campo) {
    return q.FieldByName(campo)->AsString();
}

// Empty counts as not 0, as the screen reads its codes.
bool NaoZero(const data::Field* f) {
    // Null and blank are settled before AsFloat is reached. Null gives true, 0 gives false and 15
    // gives true, so a true answer does not prove that a code is present; callers that need one
    // must test for null themselves.
    return f->IsNull() || f->AsString().trimmed().isEmpty() || f->AsFloat() != 0;
}

// What the party handlers show of an entity. A default one has achou false and empty texts, so
// writing it to the labels blanks them.
struct Entidade {
    bool achou = false;
    QString nome, endereco, cidade, uf, cnpj, ie, tipo;
};

// Reads one entity by key for the three party exit handlers. A missing or blank id returns the
// empty Entidade without going to the database, and so does an id with no row, so callers can use
// the result without checking it first.
Entidade LeEntidade(const QVariant& id) {
    Entidade e;
    if (!id.isValid() || id.toString().trimmed().isEmpty()) return e;
    data::Query q(&Data_Base());
    // The city is joined with LEFT JOIN so that an entity whose city code is empty or unknown is
    // still found, just with an empty city. The UF comes from the entity itself, not from the
    // city.
    q.SQL().SetText(QStringLiteral(
        "SELECT E.RAZAO_SOCIAL, E.ENDERECO, E.NUMERO, C.DESCRICAO CIDADE, E.UF, E.CPF_CNPJ, E.RG_INSCRICAO,\n"
        "       E.TIPO_ENTIDADE\n"
        "  FROM VELDA_VEN.ENTIDADE E LEFT JOIN VELDA_FIN.CIDADE C ON C.ID_CIDADE = E.CODIGO_CIDADE\n"
        " WHERE E.ID_ENTIDADE = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(id);
    q.Open();
    if (q.IsEmpty()) return e;
    e.achou = true;
    e.nome = Texto(q, QStringLiteral("RAZAO_SOCIAL"));
    const QString endereco = Texto(q, QStringLiteral("ENDERECO"));
    const QString numero = Texto(q, QStringLiteral("NUMERO"));
    // Street and number are shown together or not at all: RUA A with 10 gives "RUA A 10", while a
    // street without a number gives an empty address.
    e.endereco = endereco.isEmpty() || numero.isEmpty() ? QString() : endereco + QLatin1Char(' ') + numero;
    e.cidade = Texto(q, QStringLiteral("CIDADE"));
    e.uf = Texto(q, QStringLiteral("UF"));
    e.cnpj = Texto(q, QStringLiteral("CPF_CNPJ"));
    e.ie = Texto(q, QStringLiteral("RG_INSCRICAO"));
    e.tipo = Texto(q, QStringLiteral("TIPO_ENTIDADE"));
    return e;
}

// DESCRICAO and UF of a city.
std::pair<QString, QString> LeCidade(const QVariant& id) {
    // A blank id gives two empty texts without a query, which lets ColetaExit and EntregaExit
    // clear their labels when the city is removed.
    if (!id.isValid() || id.toString().trimmed().isEmpty()) return {};
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, UF FROM VELDA_FIN.CIDADE WHERE ID_CIDADE = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(id);
    q.Open();
    if (q.IsEmpty()) return {};
    return {Texto(q, QStringLiteral("DESCRICAO")), Texto(q, QStringLiteral("UF"))};
}

// Runs a one-value query: the statement must have a parameter named V, and the first column of its
// first row is the result. No row gives an invalid QVariant, which isNull() and toString() treat
// like a null column, so callers cannot tell a missing row from an empty value.
QVariant UmValor(const QString& sql, const QVariant& valor) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("V"))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

void Informa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

}  // namespace

// Creates the whole screen in code. The datasets are only prepared here, not opened; FormShow
// opens the ones that need a current bill. The list is both owner and data source, and lista_ is
// used by nearly everything below, so the detail cannot outlive it.
TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC* lista)
    : TF_DetailGrid2(lista, QStringLiteral("F_Fretes_CTRC_Detalhe")),
      Q_FreteCTRCNota(&Data_Base(), "Q_FreteCTRCNota"),
      upd_FreteCTRCNota("upd_FreteCTRCNota"),
      DS_Frete_CTRC_Nota(&Q_FreteCTRCNota),
      Q_ResponsavelSeguro(&Data_Base(), "Q_ResponsavelSeguro"),
      DS_ResponsavelSeguro(&Q_ResponsavelSeguro),
      Q_UnidadeMedida(&Data_Base(), "Q_UnidadeMedida"),
      DS_UnidadeMedida(&Q_UnidadeMedida),
      Q_NumeroCTRC(&Data_Base(), "Q_NumeroCTRC"),
      Q_Parametro_Categoria(&Data_Base(), "Q_Parametro_Categoria"),
      Q_PrecoFrete(&Data_Base(), "Q_PrecoFrete"),
      Q_NaturezaOperacaoFrete(&Data_Base(), "Q_NaturezaOperacaoFrete"),
      Q_ProdutosTransportados(&Data_Base(), "Q_ProdutosTransportados"),
      lista_(lista) {
    F_Fretes_CTRC_Detalhe = this;
    SetCaption(QStringLiteral("Detalhes Fretes"));
    SetClientWidth(984);
    SetClientHeight(640);
    // Lets the form see keys before the focused control does, which FormKeyDown needs to answer F8
    // from whichever field has the focus.
    SetKeyPreview(true);
    // The bill controls bind to the list's own data source, so typing here changes the list's
    // current row and moving the list changes what is shown here.
    data::DataSource* ds = &lista->DS_Fretes;

    // ---- Datasets ----
    Q_FreteCTRCNota.SQL().SetText(QStringLiteral(
        "SELECT N.ID_FRETE_CTRC_NOTA, N.ID_FRETE_CTRC, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_FISCAL_PROPRIA, "
        "N.SERIE,\n"
        "       N.NUMERO_DOCUMENTO, N.DATA_EMISSAO, N.BASE_CALCULO_ICMS, N.VALOR_ICMS, "
        "N.BASE_CALCULO_ICMS_ST,\n"
        "       N.VALOR_ICMS_ST, N.VALOR_PRODUTOS, N.VALOR_TOTAL_NF, N.CODIGO_NATUREZA_OPERACAO, "
        "N.MODELO_NF,\n"
        "       N.CHAVE_ACESSO_NFE,\n"
        "       DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 0, 'TERCEIROS') NF_PROPRIA_DESCRICAO,\n"
        "       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO,\n"
        "       NF.CHAVE_ACESSO\n"
        "  FROM VELDA_PEC.FRETE_CTRC_NOTA N\n"
        "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
        " ORDER BY N.ID_FRETE_CTRC_NOTA"));
    // Posted notes are held in the dataset until they are applied through the statements of
    // upd_FreteCTRCNota. The select joins another table and computes columns, so the statements
    // are spelled out below instead of being derived from it.
    Q_FreteCTRCNota.SetCachedUpdates(true);
    // The columns stored in FRETE_CTRC_NOTA, used for both the insert and the update. The two
    // DECODE descriptions and the joined CHAVE_ACESSO are left out because they are not columns of
    // that table. A new stored column has to be added here and to the select above, since each
    // parameter takes its value from the field of the same name.
    const QStringList colunasNota{QStringLiteral("ID_FRETE_CTRC_NOTA"),
                                  QStringLiteral("ID_FRETE_CTRC"),
                                  QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                  QStringLiteral("NOTA_FISCAL_PROPRIA"),
                                  QStringLiteral("SERIE"),
                                  QStringLiteral("NUMERO_DOCUMENTO"),
                                  QStringLiteral("DATA_EMISSAO"),
                                  QStringLiteral("BASE_CALCULO_ICMS"),
                                  QStringLiteral("VALOR_ICMS"),
                                  QStringLiteral("BASE_CALCULO_ICMS_ST"),
                                  QStringLiteral("VALOR_ICMS_ST"),
                                  QStringLiteral("VALOR_PRODUTOS"),
                                  QStringLiteral("VALOR_TOTAL_NF"),
                                  QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                                  QStringLiteral("MODELO_NF"),
                                  QStringLiteral("CHAVE_ACESSO_NFE")};
    QStringList valores, sets;
    // Turns each name into its two forms: SERIE becomes ":SERIE" for the insert and "SERIE =
    // :SERIE" for the update. The key goes into the insert but stays out of the update, so
    // altering a note cannot change its identity.
    for (const QString& c : colunasNota) {
        valores << QLatin1Char(':') + c;
        if (c != QLatin1String("ID_FRETE_CTRC_NOTA")) sets << c + QStringLiteral(" = :") + c;
    }
    upd_FreteCTRCNota.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (") + colunasNota.join(QStringLiteral(", ")) +
        QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The row is found by the key value it had when it was read (the OLD_ prefix), not by the
    // value now in the record. The delete works the same way.
    upd_FreteCTRCNota.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC_NOTA SET ") + sets.join(QStringLiteral(", ")) +
        QStringLiteral("\n WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA"));
    upd_FreteCTRCNota.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA"));
    Q_FreteCTRCNota.SetUpdateObject(&upd_FreteCTRCNota);
    Q_FreteCTRCNota.OnNewRecord = [this](data::Dataset& d) { Q_FreteCTRCNotaNewRecord(d); };
    Q_FreteCTRCNota.BeforePost = [this](data::Dataset& d) { Q_FreteCTRCNotaBeforePost(d); };
    // Formats are set on the field objects, which can be looked up once the query is open, so this
    // is done after every opening; AbreNotas reopens the query often. The six amounts show two
    // decimals and a thousands separator.
    Q_FreteCTRCNota.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                              "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
            d.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };

    // A fixed list built from DUAL, with no table behind it. The code is what the bill stores in
    // RESPONSAVEL_SEGURO, so renumbering the rows would change the meaning of bills already saved.
    // The column aliases must stay equal to the key and list fields given to the combo further
    // down.
    Q_ResponsavelSeguro.SQL().SetText(QStringLiteral(
        "SELECT 0 \"Código\", 'Remetente' \"Descrição\" FROM DUAL UNION ALL\n"
        "SELECT 1, 'Expedidor' FROM DUAL UNION ALL SELECT 2, 'Recebedor' FROM DUAL UNION ALL\n"
        "SELECT 3, 'Destinatário' FROM DUAL UNION ALL SELECT 4, 'Emitente CTe' FROM DUAL UNION ALL\n"
        "SELECT 5, 'Tomador de Serviços' FROM DUAL"));
    // Same kind of fixed list, with the code stored in UNIDADE_MEDIDA: 0 stands for M3 and 4 for
    // LITROS.
    Q_UnidadeMedida.SQL().SetText(QStringLiteral(
        "SELECT 0 \"Código\", 'M3' \"Descrição\" FROM DUAL UNION ALL SELECT 1, 'KG' FROM DUAL UNION ALL\n"
        "SELECT 2, 'TON' FROM DUAL UNION ALL SELECT 3, 'UNIDADE' FROM DUAL UNION ALL SELECT 4, 'LITROS' FROM "
        "DUAL"));
    // Two branches that exclude each other: homologation numbers over the company's bills or over
    // those of every company sharing the numbering; production takes the CT-e number.
    Q_NumeroCTRC.SQL().SetText(QStringLiteral(
        "SELECT (SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM VELDA_PEC.FRETE_CTRC F\n"
        "         WHERE F.CODIGO_EMPRESA = :CODIGO_EMPRESA) NUMERO\n"
        "  FROM DUAL WHERE :IDENTIFICACAO_AMBIENTE_CTE = 2 AND NVL(:CONTROLA_CTRC_EMPRESA, 0) = 1\n"
        "UNION ALL\n"
        "SELECT (SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM VELDA_PEC.FRETE_CTRC F\n"
        "         WHERE F.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELDA_VEN.PARAMETROS P\n"
        "                                     WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0)) NUMERO\n"
        "  FROM DUAL WHERE :IDENTIFICACAO_AMBIENTE_CTE = 2 AND NVL(:CONTROLA_CTRC_EMPRESA, 0) = 0\n"
        "UNION ALL\n"
        "SELECT VELDA_MAT.GERAR_NUMERO_CTE(:CODIGO_EMPRESA) NUMERO\n"
        "  FROM DUAL WHERE :UTILIZA_CTE = 1 AND :IDENTIFICACAO_AMBIENTE_CTE = 1"));
    // The series of the company's outgoing freight category. The inner join gives no row when the
    // company has no such category, which FormShow answers with the series U.
    Q_Parametro_Categoria.SQL().SetText(QStringLiteral(
        "SELECT C.SERIE FROM VELDA_VEN.PARAMETROS P\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // ---- Pages ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    auto pagina = [this](const QString& nome, const QString& caption) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(caption);
        return t;
    };
    // MostraCampo finds a page by comparing these captions, ampersand included, so a caption
    // changed here must also be changed wherever a page is named to it.
    TabSheet1 = pagina(QStringLiteral("TabSheet1"), QStringLiteral("&CTRC"));
    TabSheet2 = pagina(QStringLiteral("TabSheet2"), QStringLiteral("&Nota Fiscal Transportada"));
    TabSheet3 = pagina(QStringLiteral("TabSheet3"), QStringLiteral("Dados Adicionais"));

    auto grupo = [this](const QString& nome, const QString& caption, ui::Control* pai, int x, int y, int w,
                        int h) {
        auto* g = new ui::GroupBox(this, nome, pai);
        g->SetCaption(caption);
        g->SetBounds(x, y, w, h);
        return g;
    };
    // Creates an edit on a bill field and files it in controles_ under the field's name, which is
    // how MostraCampo later finds the control to focus. There is one entry per field, so a second
    // control filed for the same field would replace the first.
    auto edit = [this, ds](const QString& nome, ui::Control* pai, const QString& campo) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->Bind(ds, campo);
        controles_.insert(campo, e);
        return e;
    };
    auto data = [this, ds](const QString& nome, ui::Control* pai, const QString& campo) {
        auto* e = new ui::DBDateEdit(this, nome, pai);
        e->Bind(ds, campo);
        controles_.insert(campo, e);
        return e;
    };
    // Display only, and therefore not filed in controles_. That matters for NUMERO_CTRC, shown
    // once as an edit and once as text: the edit stays the one that receives the focus.
    auto texto = [this, ds](const QString& nome, ui::Control* pai, const QString& campo) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    auto botao = [this](const QString& nome, ui::Control* pai) {
        return new ui::SpeedButton(this, nome, pai);
    };
    // itens and valores run in parallel: choosing the third caption stores the third value. Both
    // lists must have the same length and order. There is one column per item, which puts the
    // options side by side.
    auto radio = [this, ds](const QString& nome, ui::Control* pai, const QString& caption,
                            const QString& campo, const QStringList& itens, const QStringList& valores) {
        auto* r = new ui::DBRadioGroup(this, nome, pai);
        r->SetCaption(caption);
        r->SetItems(itens);
        r->SetValues(valores);
        r->SetColumns(int(itens.size()));
        r->Bind(ds, campo);
        controles_.insert(campo, r);
        return r;
    };

    // ---- "&CTRC": header ----
    GroupBox_CTRC = grupo(QStringLiteral("GroupBox_CTRC"), QString(), TabSheet1, 4, 0, 964, 108);
    {
        Linha l{this, GroupBox_CTRC, 8, 12};
        DBEdit_Chave =
            l.Poe(edit(QStringLiteral("DBEdit_Chave"), GroupBox_CTRC, QStringLiteral("ID_FRETE_CTRC")),
                  QStringLiteral("Chave"), 70);
        // The key is filled in by FormShow for a new bill and never typed, so the edit is closed
        // and left out of the tab order.
        DBEdit_Chave->SetReadOnly(true);
        DBEdit_Chave->SetTabStop(false);
        DBEdit_Chave->SetColor(ui::clBtnFace);
        DBEdit_NumeroCTRC =
            l.Poe(edit(QStringLiteral("DBEdit_NumeroCTRC"), GroupBox_CTRC, QStringLiteral("NUMERO_CTRC")),
                  QStringLiteral("N.° do CTRC"), 80);
        DBEdit_NumeroCTRC->SetCharCase(ui::ecUpperCase);
        DBEdit_Serie = l.Poe(edit(QStringLiteral("DBEdit_Serie"), GroupBox_CTRC, QStringLiteral("SERIE")),
                             QStringLiteral("Série"), 40);
        DBEdit_DataEmissao =
            l.Poe(data(QStringLiteral("DBEdit_DataEmissao"), GroupBox_CTRC, QStringLiteral("DATA_EMISSAO")),
                  QStringLiteral("Data de Emissão"), 90);
        DBEdit_DataRetorno =
            l.Poe(data(QStringLiteral("DBEdit_DataRetorno"), GroupBox_CTRC, QStringLiteral("DATA_RETORNO")),
                  QStringLiteral("Data de Retorno"), 90);
        DBEdit_DataPrevisao = l.Poe(data(QStringLiteral("DBEdit_DataPrevisao"), GroupBox_CTRC,
                                         QStringLiteral("DATA_PREVISAO_ENTREGA")),
                                    QStringLiteral("Data Previsão Entrega"), 120);
        // Shows NUMERO_CTRC a second time, in bold red; it follows the edit beside it because both
        // read the same field.
        DBText_Formulario =
            l.Poe(texto(QStringLiteral("DBText_Formulario"), GroupBox_CTRC, QStringLiteral("NUMERO_CTRC")),
                  QStringLiteral("Formulário"), 90, 17);
        DBText_Formulario->SetFontColor(ui::clRed);
        DBText_Formulario->SetFontStyle(ui::FontStyles(ui::fsBold));
    }
    // The stored values are 0, 1 and 3, not the positions of the options, so code reading QUEMPAGA
    // must expect 3 for Outros. FormShow starts a new bill at 0, Pago.
    rgFrete =
        radio(QStringLiteral("rgFrete"), GroupBox_CTRC, QStringLiteral("Frete"), QStringLiteral("QUEMPAGA"),
              {QStringLiteral("Pago"), QStringLiteral("A Pagar"), QStringLiteral("Outros")},
              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")});
    rgFrete->SetBounds(8, 56, 230, 44);
    // Stores 1, 2 or 3. FormShow sets 3 on a new bill, which lights Sebo.
    rgTipoFrete = radio(QStringLiteral("rgTipoFrete"), GroupBox_CTRC, QStringLiteral("Tipo de Frete"),
                        QStringLiteral("TIPO_PRECO"),
                        {QStringLiteral("Carne"), QStringLiteral("Farinha"), QStringLiteral("Sebo")},
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    rgTipoFrete->SetBounds(246, 56, 230, 44);
    rgTipoViagem = radio(QStringLiteral("rgTipoViagem"), GroupBox_CTRC, QStringLiteral("Tipo Viagem"),
                         QStringLiteral("TIPO_VIAGEM"), {QStringLiteral("Ida"), QStringLiteral("Volta")},
                         {QStringLiteral("I"), QStringLiteral("V")});
    rgTipoViagem->SetBounds(484, 56, 150, 44);
    rgTipoServico =
        radio(QStringLiteral("rgTipoServico"), GroupBox_CTRC, QStringLiteral("Tipo Serviço"),
              QStringLiteral("TIPO_SERVICO"), {QStringLiteral("Normal"), QStringLiteral("Subcontratação")},
              {QStringLiteral("0"), QStringLiteral("1")});
    rgTipoServico->SetBounds(642, 56, 230, 44);

    // ---- Parties ----
    auto parte = [&](const QString& sufixo, const QString& caption, int x, const QString& campoEntidade,
                     const QString& campoRural, const QString& campoPropriedade, ui::GroupBox*& g,
                     ui::DBEdit*& codigo, ui::SpeedButton*& bEntidade, const QString& nomeBotao,
                     ui::DBCheckBox*& rural, ui::DBEdit*& propriedade, ui::SpeedButton*& bPropriedade,
                     const QString& nomeBotaoProp) {
        // Builds one party box and hands the created controls back through reference parameters,
        // so that sender and recipient share one layout while each keeps its own members. The
        // object names come from sufixo, which therefore has to differ between the two calls.
        g = grupo(QStringLiteral("GroupBox_") + sufixo, caption, TabSheet1, x, 110, 478, 132);
        Linha l{this, g, 8, 14};
        bEntidade = botao(nomeBotao, g);
        codigo = l.ComBotao(edit(QStringLiteral("DBEdit_") + sufixo, g, campoEntidade), bEntidade,
                            QStringLiteral("Código"), 70);
        rural = new ui::DBCheckBox(this, QStringLiteral("cbRural") + sufixo, g);
        rural->SetCaption(QStringLiteral("Pr. Rural"));
        rural->SetValueChecked(QStringLiteral("1"));
        rural->SetValueUnchecked(QStringLiteral("0"));
        // Bound after the checked and unchecked values are known, so that the field's 1 or 0 can
        // be matched to the box's state.
        rural->Bind(ds, campoRural);
        rural->SetBounds(l.x, 32, 80, 19);
        // The box was placed by hand instead of through Poe, so x is moved by hand too: 80 wide
        // plus the usual gap of 8.
        l.x += 88;
        bPropriedade = botao(nomeBotaoProp, g);
        propriedade = l.ComBotao(edit(QStringLiteral("DBEdit_Propriedade") + sufixo, g, campoPropriedade),
                                 bPropriedade, QStringLiteral("Propriedade"), 70);
        // These handlers capture only the form, since they go on running long after the
        // constructor's locals are gone. Sender and recipient share them, and the handlers tell
        // the two apart by the component that was clicked.
        rural->OnClick = [this](ui::Component& s) { RuralClick(s); };
        bEntidade->OnClick = [this](ui::Component& s) { EntidadeClick(s); };
        bPropriedade->OnClick = [this](ui::Component& s) { EscolhePropriedade(s); };
    };
    parte(QStringLiteral("Remetente"), QStringLiteral(" Remetente "), 4,
          QStringLiteral("ID_ENTIDADE_REMETENTE"), QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"),
          QStringLiteral("ID_PROPRIEDADE_REMETENTE"), GroupBox_Remetente, DBEdit_Remetente,
          b_Entidade_Remetente, QStringLiteral("b_Entidade_Remetente"), cbRuralRemetente,
          DBEdit_PropriedadeRemetente, B_PropriedadeRemet, QStringLiteral("B_PropriedadeRemet"));
    parte(QStringLiteral("Destinatario"), QStringLiteral(" Destinatário "), 490,
          QStringLiteral("ID_ENTIDADE_DESTINATARIO"), QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"),
          QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"), GroupBox_Destinatario, DBEdit_Destinatario,
          b_Entidade_Destinatario, QStringLiteral("b_Entidade_Destinatario"), cbRuralDestinatario,
          DBEdit_PropriedadeDestinatario, B_PropriedadeDest, QStringLiteral("B_PropriedadeDest"));
    auto valor = [this](const QString& nome, ui::Control* pai, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetAutoSize(false);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto rotulo = [this](const QString& nome, ui::Control* pai, const QString& caption, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(caption);
        l->SetBounds(x, y, l->Width(), 15);
        return l;
    };
    // The sender's data are plain labels, refilled from the entity or the rural property and not
    // stored with the bill by this form. L_UFRemetente is more than display: NaturezaCargaExit
    // reads its caption as the state of origin, so it must be filled before that handler runs.
    L_NomeRemetente = valor(QStringLiteral("L_NomeRemetente"), GroupBox_Remetente, 8, 56, 460);
    L_EnderecoRemetente = valor(QStringLiteral("L_EnderecoRemetente"), GroupBox_Remetente, 8, 76, 260);
    L_CidadeRemetente = valor(QStringLiteral("L_CidadeRemetente"), GroupBox_Remetente, 276, 76, 150);
    L_UFRemetente = valor(QStringLiteral("L_UFRemetente"), GroupBox_Remetente, 434, 76, 30);
    rotulo(QStringLiteral("Label_CNPJRemetente"), GroupBox_Remetente, QStringLiteral("CNPJ"), 8, 104);
    L_CNPJRemetente = valor(QStringLiteral("L_CNPJRemetente"), GroupBox_Remetente, 48, 104, 150);
    rotulo(QStringLiteral("Label_IERemetente"), GroupBox_Remetente, QStringLiteral("Inscrição Estadual"), 210,
           104);
    L_IERemetente = valor(QStringLiteral("L_IERemetente"), GroupBox_Remetente, 330, 104, 140);

    L_NomeDestinatario = valor(QStringLiteral("L_NomeDestinatario"), GroupBox_Destinatario, 8, 54, 460);
    // Unlike the sender's, the recipient's address, city and state are fields of the bill itself.
    // DestinatarioExit fills them and decides whether they may be typed over.
    DBEdit_EnderecoDestinatario = edit(QStringLiteral("DBEdit_EnderecoDestinatario"), GroupBox_Destinatario,
                                       QStringLiteral("ENDERECO_DESTINATARIO"));
    DBEdit_EnderecoDestinatario->SetBounds(8, 72, 260, 21);
    DBEdit_CidadeDestinatario = edit(QStringLiteral("DBEdit_CidadeDestinatario"), GroupBox_Destinatario,
                                     QStringLiteral("CIDADE_DESTINATARIO"));
    DBEdit_CidadeDestinatario->SetBounds(276, 72, 150, 21);
    DBEdit_UFDestinatario = edit(QStringLiteral("DBEdit_UFDestinatario"), GroupBox_Destinatario,
                                 QStringLiteral("UF_DESTINATARIO"));
    DBEdit_UFDestinatario->SetBounds(434, 72, 34, 21);
    rotulo(QStringLiteral("Label_CNPJDestinatario"), GroupBox_Destinatario, QStringLiteral("CNPJ"), 8, 104);
    L_CNPJDestinatario = valor(QStringLiteral("L_CNPJDestinatario"), GroupBox_Destinatario, 48, 104, 150);
    rotulo(QStringLiteral("Label_IEDestinatario"), GroupBox_Destinatario,
           QStringLiteral("Inscrição Estadual"), 210, 104);
    L_IEDestinatario = valor(QStringLiteral("L_IEDestinatario"), GroupBox_Destinatario, 330, 104, 140);

    // ---- Vehicle ----
    GroupBox_Veiculo =
        grupo(QStringLiteral("GroupBox_Veiculo"), QStringLiteral(" Veículo "), TabSheet1, 4, 244, 478, 140);
    {
        Linha l{this, GroupBox_Veiculo, 8, 14};
        b_veiculo = botao(QStringLiteral("b_veiculo"), GroupBox_Veiculo);
        DBEdit_Veiculo = l.ComBotao(
            edit(QStringLiteral("DBEdit_Veiculo"), GroupBox_Veiculo, QStringLiteral("CODIGO_VEICULO")),
            b_veiculo, QStringLiteral("Cód. Veículo"), 60);
        DBText_DescricaoVeiculo = texto(QStringLiteral("DBText_DescricaoVeiculo"), GroupBox_Veiculo,
                                        QStringLiteral("DESCRICAO_VEICULO"));
        // Takes the rest of the box: with x at 98 after the code and its button, the width is 478
        // - 98 - 8 = 372.
        DBText_DescricaoVeiculo->SetBounds(l.x, 34, 478 - l.x - 8, 17);
        Linha m{this, GroupBox_Veiculo, 8, 52};
        DBEdit_Marca =
            m.Poe(edit(QStringLiteral("DBEdit_Marca"), GroupBox_Veiculo, QStringLiteral("MARCA_VEICULO")),
                  QStringLiteral("Marca"), 110);
        DBEdit_Marca->SetCharCase(ui::ecUpperCase);
        DBEdit_Placa = m.Poe(edit(QStringLiteral("DBEdit_Placa"), GroupBox_Veiculo, QStringLiteral("PLACA")),
                             QStringLiteral("Placa"), 70);
        DBEdit_Placa->SetCharCase(ui::ecUpperCase);
        SpeedButton3 = botao(QStringLiteral("SpeedButton3"), GroupBox_Veiculo);
        DBEdit_UFPlaca =
            m.ComBotao(edit(QStringLiteral("DBEdit_UFPlaca"), GroupBox_Veiculo, QStringLiteral("UF_PLACA_V")),
                       SpeedButton3, QStringLiteral("UF"), 30);
        DBEdit_PlacaCarreta = m.Poe(
            edit(QStringLiteral("DBEdit_PlacaCarreta"), GroupBox_Veiculo, QStringLiteral("PLACA_CARRETA")),
            QStringLiteral("Placa Carreta"), 75);
        DBEdit_PlacaCarreta->SetCharCase(ui::ecUpperCase);
        b_Cidade_Veiculo = botao(QStringLiteral("b_Cidade_Veiculo"), GroupBox_Veiculo);
        DBEdit_CidadePlaca = m.ComBotao(
            edit(QStringLiteral("DBEdit_CidadePlaca"), GroupBox_Veiculo, QStringLiteral("ID_CIDADE_PLACA")),
            b_Cidade_Veiculo, QStringLiteral("Cidade"), 50);
        // Sized so that the state label still fits after it: whatever x is, the city label ends at
        // 430, the next one starts at 438 and, 30 wide, ends at 468, ten short of the box's 478.
        L_CidadePlaca = m.Valor(QStringLiteral("L_CidadePlaca"), 478 - m.x - 48);
        L_UFCidadePlaca = m.Valor(QStringLiteral("L_UFCidadePlaca"), 30);
        Linha t{this, GroupBox_Veiculo, 8, 92};
        b_transportadora = botao(QStringLiteral("b_transportadora"), GroupBox_Veiculo);
        DBEdit_Transportadora = t.ComBotao(
            edit(QStringLiteral("DBEdit_Transportadora"), GroupBox_Veiculo, QStringLiteral("TRANSPORTADORA")),
            b_transportadora, QStringLiteral("Transportadora"), 55);
        DBText_Transportadora = texto(QStringLiteral("DBText_Transportadora"), GroupBox_Veiculo,
                                      QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
        DBText_Transportadora->SetBounds(t.x, 112, 110, 17);
        // The text was placed directly, so its 110 plus the gap of 8 is added by hand; the same is
        // done after the driver's name.
        t.x += 118;
        b_Motorista = botao(QStringLiteral("b_Motorista"), GroupBox_Veiculo);
        DBEdit_Motorista = t.ComBotao(
            edit(QStringLiteral("DBEdit_Motorista"), GroupBox_Veiculo, QStringLiteral("CODIGO_MOTORISTA")),
            b_Motorista, QStringLiteral("Motorista"), 45);
        DBText_Motorista =
            texto(QStringLiteral("DBText_Motorista"), GroupBox_Veiculo, QStringLiteral("NOME_MOTORISTA"));
        DBText_Motorista->SetBounds(t.x, 112, 110, 17);
        t.x += 118;
        SpeedButton6 = botao(QStringLiteral("SpeedButton6"), GroupBox_Veiculo);
        DBEdit_Viagem = t.ComBotao(edit(QStringLiteral("DBEdit_Viagem"), GroupBox_Veiculo,
                                        QStringLiteral("ID_VIAGEM_TRANSPORTADORA")),
                                   SpeedButton6, QStringLiteral("Viagem"), 40);
    }

    // ---- " Composição do Frete " ----
    GroupBox_Composicao = grupo(QStringLiteral("GroupBox_Composicao"),
                                QStringLiteral(" Composição do Frete "), TabSheet1, 490, 244, 478, 180);
    {
        Linha l{this, GroupBox_Composicao, 8, 14};
        B_Cidade_Destino = botao(QStringLiteral("B_Cidade_Destino"), GroupBox_Composicao);
        DBEdit_PrecoFrete = l.ComBotao(
            edit(QStringLiteral("DBEdit_PrecoFrete"), GroupBox_Composicao, QStringLiteral("ID_PRECO_FRETE")),
            B_Cidade_Destino, QStringLiteral("Preço Frete"), 50);
        L_DescricaoPreco = l.Valor(QStringLiteral("L_DescricaoPreco"), 200);
        // Valor has already added its gap of 8; it is taken back so that the value per tonne
        // starts right where the price description ends.
        l.x -= 8;
        auto* rotuloTon = new ui::Label(this, QStringLiteral("Label_ValorTonelada"), GroupBox_Composicao);
        rotuloTon->SetCaption(QStringLiteral("Valor / Tonelada"));
        rotuloTon->SetBounds(l.x, 14, rotuloTon->Width(), 15);
        // Placed on its own instead of through Linha because the value stands under a caption that
        // has a name of its own, and the line ends here.
        L_ValorTonelada = new ui::Label(this, QStringLiteral("L_ValorTonelada"), GroupBox_Composicao);
        L_ValorTonelada->SetAutoSize(false);
        L_ValorTonelada->SetBounds(l.x, 33, 90, 15);
        Linha v{this, GroupBox_Composicao, 8, 54};
        DBEdit_PesoFrete =
            v.Poe(edit(QStringLiteral("DBEdit_PesoFrete"), GroupBox_Composicao, QStringLiteral("PESO_FRETE")),
                  QStringLiteral("Frete Peso/Vol"), 80);
        DBEdit_ValorFrete = v.Poe(
            edit(QStringLiteral("DBEdit_ValorFrete"), GroupBox_Composicao, QStringLiteral("VALOR_SUBTOTAL")),
            QStringLiteral("Valor do Frete"), 80);
        DBEdit_SecCat =
            v.Poe(edit(QStringLiteral("DBEdit_SecCat"), GroupBox_Composicao, QStringLiteral("VALOR_SEC_CAT")),
                  QStringLiteral("Sec/Cat"), 60);
        DBEdit_Despesas = v.Poe(
            edit(QStringLiteral("DBEdit_Despesas"), GroupBox_Composicao, QStringLiteral("VALOR_DESPESAS")),
            QStringLiteral("Despesas"), 60);
        DBEdit_Pedagio = v.Poe(
            edit(QStringLiteral("DBEdit_Pedagio"), GroupBox_Composicao, QStringLiteral("VALOR_PEDAGIO")),
            QStringLiteral("Pedágio"), 60);
        DBEdit_Outros =
            v.Poe(edit(QStringLiteral("DBEdit_Outros"), GroupBox_Composicao, QStringLiteral("VALOR_OUTROS")),
                  QStringLiteral("Outros"), 60);
        Linha i{this, GroupBox_Composicao, 8, 94};
        DBEdit_Base =
            i.Poe(edit(QStringLiteral("DBEdit_Base"), GroupBox_Composicao, QStringLiteral("BASE_CALCULO")),
                  QStringLiteral("Base de Cálculo"), 85);
        DBEdit_Aliquota =
            i.Poe(edit(QStringLiteral("DBEdit_Aliquota"), GroupBox_Composicao, QStringLiteral("ALIQUOTA")),
                  QStringLiteral("Alíquota"), 50);
        DBEdit_ValorICMS =
            i.Poe(edit(QStringLiteral("DBEdit_ValorICMS"), GroupBox_Composicao, QStringLiteral("VALOR_ICMS")),
                  QStringLiteral("Valor do ICMS"), 80);
        bPesquisaSituacao = botao(QStringLiteral("bPesquisaSituacao"), GroupBox_Composicao);
        DBEdit_Situacao = i.ComBotao(edit(QStringLiteral("DBEdit_Situacao"), GroupBox_Composicao,
                                          QStringLiteral("SITUACAO_TRIBUTACAO_ICMS")),
                                     bPesquisaSituacao, QStringLiteral("Sit. Trib. ICMS"), 55);
        DBEdit_AliquotaReducao = i.Poe(edit(QStringLiteral("DBEdit_AliquotaReducao"), GroupBox_Composicao,
                                            QStringLiteral("ALIQUOTA_REDUCAO")),
                                       QStringLiteral("Aliquota Red"), 70);
        Linha t{this, GroupBox_Composicao, 8, 134};
        DBEdit_Total =
            t.Poe(edit(QStringLiteral("DBEdit_Total"), GroupBox_Composicao, QStringLiteral("VALOR_TOTAL")),
                  QStringLiteral("Total Prestação"), 90);
        DBEdit_Total->SetFontStyle(ui::FontStyles(ui::fsBold));
        b_buscaCFOP = botao(QStringLiteral("b_buscaCFOP"), GroupBox_Composicao);
        DBEdit_CFOP = t.ComBotao(edit(QStringLiteral("DBEdit_CFOP"), GroupBox_Composicao,
                                      QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
                                 b_buscaCFOP, QStringLiteral("CFOP"), 55);
    }

    // ---- Consignee ----
    GroupBox_Consignatario = grupo(QStringLiteral("GroupBox_Consignatario"), QStringLiteral("Consignatário"),
                                   TabSheet1, 4, 426, 964, 100);
    {
        Linha l{this, GroupBox_Consignatario, 8, 14};
        b_entidadeConsignatario = botao(QStringLiteral("b_entidadeConsignatario"), GroupBox_Consignatario);
        DBEdit_Consignatario = l.ComBotao(edit(QStringLiteral("DBEdit_Consignatario"), GroupBox_Consignatario,
                                               QStringLiteral("ID_ENTIDADE_CONSIGNATARIO")),
                                          b_entidadeConsignatario, QStringLiteral("Código"), 70);
        // Name, CNPJ and inscription are shown from fields of the bill that ConsignatarioExit
        // fills; they cannot be typed, while the address line below can.
        DBText_NomeConsignatario = l.Poe(texto(QStringLiteral("DBText_NomeConsignatario"),
                                               GroupBox_Consignatario, QStringLiteral("NOME_CONSIGNATARIO")),
                                         QStringLiteral("Nome"), 360, 17);
        DBText_CNPJConsignatario =
            l.Poe(texto(QStringLiteral("DBText_CNPJConsignatario"), GroupBox_Consignatario,
                        QStringLiteral("CPF_CNPJ_CONSIGNATARIO")),
                  QStringLiteral("CNPJ"), 180, 17);
        DBText_IEConsignatario = l.Poe(texto(QStringLiteral("DBText_IEConsignatario"), GroupBox_Consignatario,
                                             QStringLiteral("RG_INSC_CONSIGNATARIO")),
                                       QStringLiteral("Inscrição Estadual"), 180, 17);
        Linha e{this, GroupBox_Consignatario, 8, 54};
        DBEdit_EnderecoConsignatario =
            e.Poe(edit(QStringLiteral("DBEdit_EnderecoConsignatario"), GroupBox_Consignatario,
                       QStringLiteral("ENDERECO_CONSIGNATARIO")),
                  QStringLiteral("Endereço"), 420);
        DBEdit_CidadeConsignatario =
            e.Poe(edit(QStringLiteral("DBEdit_CidadeConsignatario"), GroupBox_Consignatario,
                       QStringLiteral("CIDADE_CONSIGNATARIO")),
                  QStringLiteral("Cidade"), 250);
        DBEdit_UFConsignatario = e.Poe(edit(QStringLiteral("DBEdit_UFConsignatario"), GroupBox_Consignatario,
                                            QStringLiteral("UF_CONSIGNATARIO")),
                                       QStringLiteral("UF"), 30);
    }

    // ---- "&Nota Fiscal Transportada" ----
    GroupBox_Mercadoria = grupo(QStringLiteral("GroupBox_Mercadoria"),
                                QStringLiteral(" Mercadoria Transportada "), TabSheet2, 4, 0, 964, 64);
    {
        Linha l{this, GroupBox_Mercadoria, 8, 14};
        B_NaturezaCarga = botao(QStringLiteral("B_NaturezaCarga"), GroupBox_Mercadoria);
        DBEdit_NaturezaCarga = l.ComBotao(edit(QStringLiteral("DBEdit_NaturezaCarga"), GroupBox_Mercadoria,
                                               QStringLiteral("ID_NATUREZA_CARGA")),
                                          B_NaturezaCarga, QStringLiteral("Natureza da Carga"), 60);
        L_NaturezaCarga = l.Valor(QStringLiteral("L_NaturezaCarga"), 200);
        DBEdit_Quantidade = l.Poe(
            edit(QStringLiteral("DBEdit_Quantidade"), GroupBox_Mercadoria, QStringLiteral("QTDE_VOLUMES")),
            QStringLiteral("Quantidade"), 70);
        DBEdit_Especie =
            l.Poe(edit(QStringLiteral("DBEdit_Especie"), GroupBox_Mercadoria, QStringLiteral("ESPECIE")),
                  QStringLiteral("Espécie"), 90);
        DBEdit_Especie->SetCharCase(ui::ecUpperCase);
        DBEdit_Peso =
            l.Poe(edit(QStringLiteral("DBEdit_Peso"), GroupBox_Mercadoria, QStringLiteral("PESO_FATURA")),
                  QStringLiteral("Peso (Kg)"), 80);
        DBEdit_M3 = l.Poe(edit(QStringLiteral("DBEdit_M3"), GroupBox_Mercadoria, QStringLiteral("M3_LITROS")),
                          QStringLiteral("M³ / L"), 60);
        DBEdit_ValorMercadoria = l.Poe(edit(QStringLiteral("DBEdit_ValorMercadoria"), GroupBox_Mercadoria,
                                            QStringLiteral("TOTAL_FATURA")),
                                       QStringLiteral("Valor da Mercadoria"), 110);
        DBLookup_Unidade =
            l.Poe(new ui::DBLookupComboBox(this, QStringLiteral("DBLookup_Unidade"), GroupBox_Mercadoria),
                  QStringLiteral("Unidade Medida"), 100);
        // The combo shows Descrição and stores Código in the bill. It lists the rows of
        // Q_UnidadeMedida, so it stays empty until FormShow opens that query and calls
        // RefreshList.
        DBLookup_Unidade->SetListSource(&DS_UnidadeMedida);
        DBLookup_Unidade->SetKeyField(QStringLiteral("Código"));
        DBLookup_Unidade->SetListField(QStringLiteral("Descrição"));
        DBLookup_Unidade->Bind(ds, QStringLiteral("UNIDADE_MEDIDA"));
        // Made without the edit helper, so it is filed by hand; otherwise MostraCampo could not
        // bring this field forward.
        controles_.insert(QStringLiteral("UNIDADE_MEDIDA"), DBLookup_Unidade);
    }
    GroupBox_Notas = grupo(QStringLiteral("GroupBox_Notas"),
                           QStringLiteral("Dados Notas Fiscais Transportadas"), TabSheet2, 4, 68, 964, 300);
    DBGrid_Notas = new ui::DBGrid(this, QStringLiteral("DBGrid_Notas"), GroupBox_Notas);
    DBGrid_Notas->SetBounds(8, 18, 850, 274);
    DBGrid_Notas->SetDataSource(&DS_Frete_CTRC_Nota);
    // Notes are not typed in the grid. They go through the note form, behind the three buttons at
    // its side, so that the defaults and checks of that path apply.
    DBGrid_Notas->SetReadOnly(true);
    // Only the table just below uses this: field name, column title and width in pixels.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"NF_PROPRIA_DESCRICAO", "Tipo Nota", 75}, Coluna{"CHAVE_ACESSO_NFE", "Chave de Acesso", 200},
          Coluna{"SERIE", "Série", 40}, Coluna{"MODELO_DESCRICAO", "Espécie", 85},
          Coluna{"NUMERO_DOCUMENTO", "Documento", 70}, Coluna{"DATA_EMISSAO", "Data Emissão", 80},
          Coluna{"VALOR_TOTAL_NF", "Total Produtos", 90}, Coluna{"BASE_CALCULO_ICMS", "Total Nota", 90},
          Coluna{"CODIGO_NATUREZA_OPERACAO", "CFOP", 50}}) {
        auto* col = DBGrid_Notas->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        // The titles carry accents and are read as UTF-8; the field names are plain ASCII, for
        // which Latin-1 is enough.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // Side buttons of the notes box, all in one column at 866; the grid ends at 858, which leaves
    // them a gap of 8.
    auto lateral = [this](const QString& nome, const QString& caption, const QString& dica, int top) {
        auto* b = new ui::SpeedButton(this, nome, GroupBox_Notas);
        b->SetCaption(caption);
        b->SetHint(dica);
        b->SetShowHint(true);
        b->SetBounds(866, top, 90, 26);
        return b;
    };
    B_Adiciona = lateral(QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"),
                         QStringLiteral("Inclui Itens Pedido"), 18);
    B_Altera = lateral(QStringLiteral("B_Altera"), QStringLiteral("A&ltera"),
                       QStringLiteral("Altera Itens Pedido"), 48);
    B_Exclui = lateral(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                       QStringLiteral("Exclui Itens Pedido"), 78);

    // ---- "Dados Adicionais" ----
    GroupBox_Locais = grupo(QStringLiteral("GroupBox_Locais"), QString(), TabSheet3, 4, 0, 964, 100);
    {
        Linha l{this, GroupBox_Locais, 8, 12};
        b_Cidade_Coleta = botao(QStringLiteral("b_Cidade_Coleta"), GroupBox_Locais);
        DBEdit_Coleta = l.ComBotao(
            edit(QStringLiteral("DBEdit_Coleta"), GroupBox_Locais, QStringLiteral("ID_CIDADE_COLETA")),
            b_Cidade_Coleta, QStringLiteral("Local de Coleta"), 60);
        L_CidadeColeta = l.Valor(QStringLiteral("L_CidadeColeta"), 250);
        L_UFColeta = l.Valor(QStringLiteral("L_UFColeta"), 30);
        Linha e{this, GroupBox_Locais, 8, 52};
        b_Cidade_Entrega = botao(QStringLiteral("b_Cidade_Entrega"), GroupBox_Locais);
        DBEdit_Entrega = e.ComBotao(
            edit(QStringLiteral("DBEdit_Entrega"), GroupBox_Locais, QStringLiteral("ID_CIDADE_ENTREGA")),
            b_Cidade_Entrega, QStringLiteral("Local da Entrega"), 60);
        L_CidadeEntrega = e.Valor(QStringLiteral("L_CidadeEntrega"), 250);
        L_UFEntrega = e.Valor(QStringLiteral("L_UFEntrega"), 30);
    }
    {
        auto* rotulo = new ui::Label(this, QStringLiteral("Label_Observacoes"), TabSheet3);
        rotulo->SetCaption(QStringLiteral("Observações"));
        rotulo->SetBounds(8, 106, rotulo->Width(), 15);
        // FormKeyDown compares its sender with this memo, because F3 here inserts the standard
        // observation instead of opening a lookup.
        DBMemo_Observacao = new ui::DBMemo(this, QStringLiteral("DBMemo_Observacao"), TabSheet3);
        DBMemo_Observacao->SetBounds(8, 122, 600, 90);
        DBMemo_Observacao->Bind(ds, QStringLiteral("OBSERVACAO"));
        controles_.insert(QStringLiteral("OBSERVACAO"), DBMemo_Observacao);
        B_InsereObservacao = new ui::SpeedButton(this, QStringLiteral("B_InsereObservacao"), TabSheet3);
        B_InsereObservacao->SetCaption(QStringLiteral("Obs. Padrão"));
        B_InsereObservacao->SetHint(QStringLiteral("Insere Observação Padrão (F8)"));
        B_InsereObservacao->SetShowHint(true);
        B_InsereObservacao->SetBounds(616, 122, 110, 26);
        SpeedButton2 = new ui::SpeedButton(this, QStringLiteral("SpeedButton2"), TabSheet3);
        SpeedButton2->SetCaption(QStringLiteral("Cond. Especiais"));
        SpeedButton2->SetHint(QStringLiteral("Condições Especiais de Transpoortes"));
        SpeedButton2->SetShowHint(true);
        SpeedButton2->SetBounds(616, 152, 110, 26);
    }
    GroupBox_Seguradora = grupo(QStringLiteral("GroupBox_Seguradora"), QStringLiteral("Seguradora"),
                                TabSheet3, 4, 220, 964, 64);
    {
        Linha l{this, GroupBox_Seguradora, 8, 14};
        DBEdit_RNTRC =
            l.Poe(edit(QStringLiteral("DBEdit_RNTRC"), GroupBox_Seguradora, QStringLiteral("NUMERO_RNTRC")),
                  QStringLiteral("Nr. RNTRC"), 100);
        DBEdit_Seguradora = l.Poe(
            edit(QStringLiteral("DBEdit_Seguradora"), GroupBox_Seguradora, QStringLiteral("SEGURADORA")),
            QStringLiteral("Seguradora"), 250);
        DBEdit_Apolice = l.Poe(
            edit(QStringLiteral("DBEdit_Apolice"), GroupBox_Seguradora, QStringLiteral("NUMERO_APOLICE")),
            QStringLiteral("Nr. Apólice"), 120);
        DBEdit_Averbacao =
            l.Poe(edit(QStringLiteral("DBEdit_Averbacao"), GroupBox_Seguradora, QStringLiteral("AVERBACAO")),
                  QStringLiteral("Averbação"), 120);
        DBLookup_ResponsavelSeguro = l.Poe(
            new ui::DBLookupComboBox(this, QStringLiteral("DBLookup_ResponsavelSeguro"), GroupBox_Seguradora),
            QStringLiteral("Responsável Seguro"), 160);
        DBLookup_ResponsavelSeguro->SetListSource(&DS_ResponsavelSeguro);
        DBLookup_ResponsavelSeguro->SetKeyField(QStringLiteral("Código"));
        DBLookup_ResponsavelSeguro->SetListField(QStringLiteral("Descrição"));
        DBLookup_ResponsavelSeguro->Bind(ds, QStringLiteral("RESPONSAVEL_SEGURO"));
    }

    // ---- Events ----
    DBEdit_Remetente->OnExit = [this](ui::Component& s) { RemetenteExit(s); };
    DBEdit_Destinatario->OnExit = [this](ui::Component& s) { DestinatarioExit(s); };
    DBEdit_Consignatario->OnExit = [this](ui::Component& s) { ConsignatarioExit(s); };
    DBEdit_PropriedadeRemetente->OnExit = [this](ui::Component& s) { PropriedadeRemetenteExit(s); };
    DBEdit_PropriedadeDestinatario->OnExit = [this](ui::Component& s) { PropriedadeDestinatarioExit(s); };
    DBEdit_Coleta->OnExit = [this](ui::Component& s) { ColetaExit(s); };
    DBEdit_Entrega->OnExit = [this](ui::Component& s) { EntregaExit(s); };
    DBEdit_DataEmissao->OnExit = [this](ui::Component& s) { DataEmissaoExit(s); };
    DBEdit_Veiculo->OnExit = [this](ui::Component& s) { VeiculoExit(s); };
    DBEdit_UFPlaca->OnExit = [this](ui::Component& s) { UFPlacaExit(s); };
    DBEdit_CidadePlaca->OnExit = [this](ui::Component& s) { CidadePlacaExit(s); };
    DBEdit_Transportadora->OnExit = [this](ui::Component& s) { TransportadoraExit(s); };
    DBEdit_Motorista->OnExit = [this](ui::Component& s) { MotoristaExit(s); };
    DBEdit_NaturezaCarga->OnExit = [this](ui::Component& s) { NaturezaCargaExit(s); };
    DBEdit_PrecoFrete->OnEnter = [this](ui::Component& s) { PrecoFreteEnter(s); };
    DBEdit_PrecoFrete->OnExit = [this](ui::Component& s) { PrecoFreteExit(s); };
    DBEdit_ValorFrete->OnEnter = [this](ui::Component& s) { ValorFreteEnter(s); };
    // The five amounts that make up the freight share one handler, so changing any of them leads
    // to the same recalculation path.
    for (ui::DBEdit* e : {DBEdit_ValorFrete, DBEdit_SecCat, DBEdit_Despesas, DBEdit_Pedagio, DBEdit_Outros})
        e->OnExit = [this](ui::Component& s) { ValoresExit(s); };
    for (ui::DBEdit* e : {DBEdit_Base, DBEdit_Total})
        e->OnEnter = [this](ui::Component& s) { TotaisEnter(s); };
    DBEdit_Aliquota->OnExit = [this](ui::Component& s) { AliquotaExit(s); };
    DBEdit_Situacao->OnExit = [this](ui::Component& s) { SituacaoExit(s); };
    // One handler serves the three city buttons and picks the edit to fill from the button
    // clicked; a fourth button would need its own case there, since anything unknown is taken as
    // the delivery city.
    for (ui::SpeedButton* b : {b_Cidade_Veiculo, b_Cidade_Coleta, b_Cidade_Entrega})
        b->OnClick = [this](ui::Component& s) { CidadeClick(s); };
    // Only the consignee's button is hooked here; those of sender and recipient were hooked to the
    // same handler when their boxes were built.
    b_entidadeConsignatario->OnClick = [this](ui::Component& s) { EntidadeClick(s); };
    B_NaturezaCarga->OnClick = [this](ui::Component& s) { B_NaturezaCargaClick(s); };
    b_veiculo->OnClick = [this](ui::Component& s) { b_veiculoClick(s); };
    b_Motorista->OnClick = [this](ui::Component& s) { b_MotoristaClick(s); };
    b_transportadora->OnClick = [this](ui::Component& s) { b_transportadoraClick(s); };
    SpeedButton3->OnClick = [this](ui::Component& s) { SpeedButton3Click(s); };
    SpeedButton6->OnClick = [this](ui::Component& s) { SpeedButton6Click(s); };
    B_Cidade_Destino->OnClick = [this](ui::Component& s) { B_Cidade_DestinoClick(s); };
    bPesquisaSituacao->OnClick = [this](ui::Component& s) { bPesquisaSituacaoClick(s); };
    b_buscaCFOP->OnClick = [this](ui::Component& s) { b_buscaCFOPClick(s); };
    B_InsereObservacao->OnClick = [this](ui::Component& s) { B_InsereObservacaoClick(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    B_Adiciona->OnClick = [this](ui::Component& s) { B_AdicionaClick(s); };
    B_Altera->OnClick = [this](ui::Component& s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) { FormKeyDown(s, key); };
    // F3 in a code edit clicks its lookup button while that button is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
        {DBEdit_Remetente, b_Entidade_Remetente},
        {DBEdit_Destinatario, b_Entidade_Destinatario},
        {DBEdit_Consignatario, b_entidadeConsignatario},
        {DBEdit_PropriedadeRemetente, B_PropriedadeRemet},
        {DBEdit_PropriedadeDestinatario, B_PropriedadeDest},
        {DBEdit_CidadePlaca, b_Cidade_Veiculo},
        {DBEdit_Coleta, b_Cidade_Coleta},
        {DBEdit_Entrega, b_Cidade_Entrega},
        {DBEdit_Veiculo, b_veiculo},
        {DBEdit_Motorista, b_Motorista},
        {DBEdit_Transportadora, b_transportadora},
        {DBEdit_UFPlaca, SpeedButton3},
        {DBEdit_NaturezaCarga, B_NaturezaCarga},
        {DBEdit_PrecoFrete, B_Cidade_Destino},
        {DBEdit_Situacao, bPesquisaSituacao},
        {DBEdit_CFOP, b_buscaCFOP}};
    for (const auto& [e, b] : f3) {
        // A lambda cannot capture a structured binding before C++20, hence the plain local. It is
        // captured by value because neither it nor the f3 table lives beyond the constructor.
        ui::SpeedButton* botaoF3 = b;
        e->OnKeyDown = [botaoF3](ui::Control&, int& key, ui::TShiftState) {
            // Clicking from code would ignore the button's state, so it is tested first: with a
            // registered vehicle, for example, the state lookup is disabled and F3 must not open
            // it either.
            if (key == 114 && botaoF3->Enabled()) botaoF3->Click();
        };
    }
    FirstTabField = DBEdit_NumeroCTRC;
}

TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() {
    // Clears the global only while it still points to this form, so that destroying an older
    // detail does not wipe out a newer one.
    if (F_Fretes_CTRC_Detalhe == this) F_Fretes_CTRC_Detalhe = nullptr;
}

void TF_Fretes_CTRC_Detalhe::FormCreate(ui::Component& sender) {
    // The base class goes first. The note form is then created with this form as its parent
    // object, and the add, alter and delete buttons of the notes call it without a null test, so
    // it has to exist before the screen is used.
    TF_DetailGrid2::FormCreate(sender);
    F_Frete_CTRC_Nota = CriaForm<TF_Frete_CTRC_Nota>(this);
}

data::Field* TF_Fretes_CTRC_Detalhe::Campo(const QString& nome) const {
    // A field of the list's current row. Nothing is copied into the detail, so a value written
    // through here is at once visible to the bound controls, and writing needs the dataset to be
    // in insert or edit state.
    return lista_->Q_Fretes.FieldByName(nome);
}

bool TF_Fretes_CTRC_Detalhe::NovoFrete() const {
    // True only until the new row is first saved. After that the bill counts as stored even in the
    // same session, and the exit handlers start comparing codes with their old values.
    return lista_->Q_Fretes.State() == data::dsInsert;
}

QVariant TF_Fretes_CTRC_Detalhe::NumeroCTRC() {
    // Binds the chosen company and its parameters to Q_NumeroCTRC and returns the number it
    // proposes. The query is closed first so that it runs again with the current parameters and
    // does not answer from an earlier opening.
    Q_NumeroCTRC.Close();
    Q_NumeroCTRC.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(lista_->EmpresaEscolhida());
    // A company without parameters gives null here. The statement's NVL covers only
    // CONTROLA_CTRC_EMPRESA; a null environment matches no branch.
    for (const char* p : {"CONTROLA_CTRC_EMPRESA", "UTILIZA_CTE", "IDENTIFICACAO_AMBIENTE_CTE"})
        Q_NumeroCTRC.ParamByName(QString::fromLatin1(p))->SetValue(lista_->Parametro(QString::fromLatin1(p)));
    Q_NumeroCTRC.Open();
    data::Field* numero = Campo(QStringLiteral("NUMERO_CTRC"));
    // Falls back to 1 when the query gives no row or when the bill's number is already 0. On a new
    // bill the number is null, which NaoZero counts as not 0, so a query answer of 42 is used as
    // it is; with 0 in the field the same answer would be dropped for 1.
    const QVariant r =
        !Q_NumeroCTRC.IsEmpty() && NaoZero(numero) ? Q_NumeroCTRC.Fields(0)->Value() : QVariant(1);
    // The value is copied out before closing, since the field gives no row once the query is
    // closed.
    Q_NumeroCTRC.Close();
    return r;
}

void TF_Fretes_CTRC_Detalhe::ReleNumeroProposto() {
    data::Field* numero = Campo(QStringLiteral("NUMERO_CTRC"));
    // Renumbers only a bill that still carries the number proposed to it. With 42 proposed, a user
    // who typed 50 keeps 50; an untouched 42 is read again and may become 43 if another bill was
    // saved meanwhile. A stored bill has no proposal and leaves here.
    if (!numeroProposto_.isValid() || numero->AsString() != numeroProposto_.toString()) return;
    // The highest bill's number + 1 is read under the write lock the save's transaction holds until the
    // bill's row is committed.
    if (Data_Base().InTransaction()) hostdb::takeWriteLock(Data_Base().Connection());
    numero->SetValue(NumeroCTRC());
    // Remembers the new number so that, if this save does not go through, the next attempt still
    // recognises it as proposed and not typed.
    numeroProposto_ = numero->Value();
}

// Prepares the screen for the current row and must run after the list has put that row in place.
// The steps build on each other: the lists are opened, the starting values remembered, the bill
// filled or its labels restored, and the enabling of controls comes last because it reads the
// finished fields.
void TF_Fretes_CTRC_Detalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    // Runs before a new bill receives its key further down; the list is opened again with the
    // bill's key after a note is added.
    AbreNotas();
    Q_ResponsavelSeguro.Close();
    Q_ResponsavelSeguro.Open();
    Q_UnidadeMedida.Close();
    Q_UnidadeMedida.Open();
    // The combos are refreshed after both queries are open, since they take their rows from them.
    DBLookup_ResponsavelSeguro->RefreshList();
    DBLookup_Unidade->RefreshList();
    InicForm = true;
    Valor_Frete = 0;
    // The cargo nature the bill was opened with. It has to be noted before the handlers below run:
    // NaturezaCargaExit compares against it, and a stored bill must not have its operation code
    // worked out again merely by being opened.
    v_old_natureza_carga = Campo(QStringLiteral("ID_NATUREZA_CARGA"))->Value();
    PageControl1->SetActivePage(TabSheet1);
    if (NovoFrete()) {
        // The key is given as soon as the form opens, not on saving, so that transported notes can
        // refer to it.
        Campo(QStringLiteral("ID_FRETE_CTRC"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_PEC.SQ_FRETE_CTRC")));
        Campo(QStringLiteral("NUMERO_CTRC"))->SetValue(NumeroCTRC());
        // Taken back from the field, not from the query, so that ReleNumeroProposto later compares
        // two texts that went through the same conversion.
        numeroProposto_ = Campo(QStringLiteral("NUMERO_CTRC"))->Value();
        // The same condition that selects the CT-e number in Q_NumeroCTRC, so number and series
        // come from the same source. Every other case takes the series of the freight category.
        if (lista_->UtilizaCTe() &&
            lista_->Parametro(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")).toInt() == 1) {
            Campo(QStringLiteral("SERIE"))->SetValue(lista_->Parametro(QStringLiteral("SERIE_CTE")));
        } else {
            Q_Parametro_Categoria.Close();
            Q_Parametro_Categoria.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetValue(lista_->EmpresaEscolhida());
            Q_Parametro_Categoria.Open();
            // U is used only when there is no category row. A category that exists with an empty
            // series gives the bill an empty series.
            Campo(QStringLiteral("SERIE"))
                ->SetValue(Q_Parametro_Categoria.IsEmpty() ? QVariant(QStringLiteral("U"))
                                                           : Q_Parametro_Categoria.Fields(0)->Value());
            Q_Parametro_Categoria.Close();
        }
        // The time is dropped: the bill is issued on a day, stored as midnight of that day.
        Campo(QStringLiteral("DATA_EMISSAO"))->SetValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        // Three letters, a blank, a digit, a letter or digit and two digits.
        Campo(QStringLiteral("PLACA"))->SetEditMask(QStringLiteral("lll 9a99"));
        Campo(QStringLiteral("QUEMPAGA"))->SetValue(0);
        // The screen showed "Sebo" on a new bill until a price or another type is chosen.
        Campo(QStringLiteral("TIPO_PRECO"))->SetValue(3);
    } else {
        // Forgets a proposal left by a new bill shown earlier in this same form. Without this, a
        // stored bill that happened to carry that number would be renumbered on saving.
        numeroProposto_ = QVariant();
        // Fills the labels of a stored bill by running the handlers its fields would run on exit.
        // The order counts: the sender comes before the cargo nature, which reads the state from
        // the sender's label. The consignee is not listed because its data are shown from fields
        // of the row.
        const std::pair<const char*, void (TF_Fretes_CTRC_Detalhe::*)(ui::Component&)> saidas[] = {
            {"ID_ENTIDADE_REMETENTE", &TF_Fretes_CTRC_Detalhe::RemetenteExit},
            {"ID_ENTIDADE_DESTINATARIO", &TF_Fretes_CTRC_Detalhe::DestinatarioExit},
            {"ID_NATUREZA_CARGA", &TF_Fretes_CTRC_Detalhe::NaturezaCargaExit},
            {"ID_CIDADE_PLACA", &TF_Fretes_CTRC_Detalhe::CidadePlacaExit},
            {"ID_PRECO_FRETE", &TF_Fretes_CTRC_Detalhe::PrecoFreteExit},
            {"ID_CIDADE_COLETA", &TF_Fretes_CTRC_Detalhe::ColetaExit},
            {"ID_CIDADE_ENTREGA", &TF_Fretes_CTRC_Detalhe::EntregaExit}};
        // A code of 0 is passed over. An empty one counts as not 0 and still runs its handler, so
        // ColetaExit with no city blanks the labels left by the bill shown before.
        for (const auto& [campo, saida] : saidas)
            if (NaoZero(Campo(QString::fromLatin1(campo)))) (this->*saida)(*this);
        // These come after the entity handlers because they overwrite the entity's address, city,
        // document and inscription with those of the rural property.
        if (cbRuralRemetente->Checked()) PropriedadeRemetenteExit(*this);
        if (cbRuralDestinatario->Checked()) PropriedadeDestinatarioExit(*this);
    }
    AplicaRural();
    // Without a vehicle code the brand and plates are typed by hand; with one they belong to the
    // vehicle's record and stay closed.
    HabilitaBotoesVeiculo(Campo(QStringLiteral("CODIGO_VEICULO"))->IsNull());
    // A released bill can be read but not altered. The second page itself stays enabled, with its
    // goods box and buttons disabled one by one, so the notes grid can still be scrolled. A null
    // LIBERADO reads as 0, not released.
    const bool liberado = Campo(QStringLiteral("LIBERADO"))->AsInteger() == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*>{TabSheet1, TabSheet3, GroupBox_Mercadoria,
                                                              B_Adiciona, B_Altera, B_Exclui})
        c->SetEnabled(!liberado);
}

void TF_Fretes_CTRC_Detalhe::FormKeyDown(ui::Control& sender, int& key) {
    // F8 anywhere, and F3 in the observations, insert the standard observation.
    if (key == 119 || (key == 114 && &sender == DBMemo_Observacao)) B_InsereObservacaoClick(sender);
}

// Brings a refused field in front of the user. The page is turned first, because a control on a
// hidden page cannot take the focus. A caption that matches no page leaves the current one, and a
// field not filed in controles_ leaves the focus where it was.
void TF_Fretes_CTRC_Detalhe::MostraCampo(const QString& pagina, const QString& campo) {
    for (ui::TabSheet* t : {TabSheet1, TabSheet2, TabSheet3})
        if (t->Caption() == pagina) PageControl1->SetActivePage(t);
    // For an unknown field value() returns a null pointer, hence the test on the next line.
    ui::Control* c = controles_.value(campo);
    if (c && c->CanFocus()) c->SetFocus();
}

// Puts a lookup's result into a field as if the user had typed it and left: focus, value, then the
// exit handler, so that names and addresses appear at once. The handler runs again when the user
// really leaves the edit, so it must bear being repeated.
void TF_Fretes_CTRC_Detalhe::EscreveERodaSaida(ui::DBEdit* edit, const QVariant& valor) {
    if (edit->CanFocus()) edit->SetFocus();
    edit->Field()->SetValue(valor);
    // An edit without a handler has an empty function here, and calling that would throw.
    if (edit->OnExit) edit->OnExit(*edit);
}

// ---- Parties ----------------------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::RemetenteExit(ui::Component&) {
    // Refills the labels from the entity on file; an empty or unknown code blanks them. For a
    // rural sender these are the entity's data until PropriedadeRemetenteExit replaces them with
    // the property's.
    const Entidade e = LeEntidade(Campo(QStringLiteral("ID_ENTIDADE_REMETENTE"))->Value());
    L_NomeRemetente->SetCaption(e.nome);
    L_EnderecoRemetente->SetCaption(e.endereco);
    L_CidadeRemetente->SetCaption(e.cidade);
    L_UFRemetente->SetCaption(e.uf);
    L_CNPJRemetente->SetCaption(e.cnpj);
    L_IERemetente->SetCaption(e.ie);
}

// Shows the recipient and, where allowed, copies its address into the bill. A bill stored with
// recipient 10 and an address altered by hand keeps that address when opened, since 10 equals the
// old value; changing the code to 25 brings in the address of 25.
void TF_Fretes_CTRC_Detalhe::DestinatarioExit(ui::Component&) {
    data::Field* codigo = Campo(QStringLiteral("ID_ENTIDADE_DESTINATARIO"));
    const Entidade e = LeEntidade(codigo->Value());
    L_NomeDestinatario->SetCaption(e.nome);
    // Reopening a bill keeps the address stored with it; another recipient brings its own.
    if (NovoFrete() || codigo->AsString() != codigo->OldValue().toString()) {
        Campo(QStringLiteral("ENDERECO_DESTINATARIO"))->SetValue(e.endereco);
        Campo(QStringLiteral("CIDADE_DESTINATARIO"))->SetValue(e.cidade);
        Campo(QStringLiteral("UF_DESTINATARIO"))->SetValue(e.uf);
    }
    L_CNPJDestinatario->SetCaption(e.cnpj);
    L_IEDestinatario->SetCaption(e.ie);
    // The address may be typed over only when the entity's type is E. An empty or unknown
    // recipient has no type, so the three edits are closed for it too.
    const bool editavel = e.tipo == QLatin1String("E");
    for (ui::DBEdit* ed : {DBEdit_EnderecoDestinatario, DBEdit_CidadeDestinatario, DBEdit_UFDestinatario})
        ed->SetReadOnly(!editavel);
}

// Works on fields of the bill, not on labels, so the row must be in insert or edit state. Name,
// document and inscription are rewritten on each run, while the address follows the same rule as
// the recipient's and survives as long as the code is the stored one.
void TF_Fretes_CTRC_Detalhe::ConsignatarioExit(ui::Component&) {
    data::Field* codigo = Campo(QStringLiteral("ID_ENTIDADE_CONSIGNATARIO"));
    const Entidade e = LeEntidade(codigo->Value());
    Campo(QStringLiteral("NOME_CONSIGNATARIO"))->SetValue(e.nome);
    if (NovoFrete() || codigo->AsString() != codigo->OldValue().toString()) {
        Campo(QStringLiteral("ENDERECO_CONSIGNATARIO"))->SetValue(e.endereco);
        Campo(QStringLiteral("CIDADE_CONSIGNATARIO"))->SetValue(e.cidade);
        Campo(QStringLiteral("UF_CONSIGNATARIO"))->SetValue(e.uf);
    }
    Campo(QStringLiteral("CPF_CNPJ_CONSIGNATARIO"))->SetValue(e.cnpj);
    Campo(QStringLiteral("RG_INSC_CONSIGNATARIO"))->SetValue(e.ie);
}

void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit(ui::Component&) {
    // The query belongs to the list form and serves both sender and recipient, so it is closed and
    // bound again on each use, and nothing may rely on its rows after the other handler has run.
    data::Query& q = lista_->Q_PropriedadeRural;
    q.Close();
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
        ->SetValue(Campo(QStringLiteral("ID_PROPRIEDADE_REMETENTE"))->Value());
    q.Open();
    // Without a property the labels keep the entity's data that RemetenteExit put there.
    if (q.IsEmpty()) return;
    L_EnderecoRemetente->SetCaption(Texto(q, QStringLiteral("Propriedade")));
    L_CidadeRemetente->SetCaption(Texto(q, QStringLiteral("Cidade")));
    L_UFRemetente->SetCaption(Texto(q, QStringLiteral("UF")));
    L_CNPJRemetente->SetCaption(Texto(q, QStringLiteral("CPF")));
    L_IERemetente->SetCaption(Texto(q, QStringLiteral("Inscricao")));
}

// The recipient's counterpart: here the address goes into the bill's fields, and only for a new
// bill or another property code, so that reopening keeps what was stored. Document and inscription
// are only labels and are refreshed whenever a property is found.
void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit(ui::Component&) {
    data::Query& q = lista_->Q_PropriedadeRural;
    data::Field* codigo = Campo(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"));
    q.Close();
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetValue(codigo->Value());
    q.Open();
    if (q.IsEmpty()) return;
    if (NovoFrete() || codigo->AsString() != codigo->OldValue().toString()) {
        Campo(QStringLiteral("ENDERECO_DESTINATARIO"))
            ->SetValue(q.FieldByName(QStringLiteral("Propriedade"))->Value());
        Campo(QStringLiteral("CIDADE_DESTINATARIO"))
            ->SetValue(q.FieldByName(QStringLiteral("Cidade"))->Value());
        Campo(QStringLiteral("UF_DESTINATARIO"))->SetValue(q.FieldByName(QStringLiteral("UF"))->Value());
    }
    L_CNPJDestinatario->SetCaption(Texto(q, QStringLiteral("CPF")));
    L_IEDestinatario->SetCaption(Texto(q, QStringLiteral("Inscricao")));
}

// The property edits and their buttons are visible only while their box is ticked. Hiding them
// does not touch the code; RuralClick decides whether it is dropped.
void TF_Fretes_CTRC_Detalhe::AplicaRural() {
    DBEdit_PropriedadeRemetente->SetVisible(cbRuralRemetente->Checked());
    B_PropriedadeRemet->SetVisible(cbRuralRemetente->Checked());
    DBEdit_PropriedadeDestinatario->SetVisible(cbRuralDestinatario->Checked());
    B_PropriedadeDest->SetVisible(cbRuralDestinatario->Checked());
}

void TF_Fretes_CTRC_Detalhe::RuralClick(ui::Component& sender) {
    // The box also follows the rows the list moves over; only a box the user clears drops the code.
    if (!detalhe::EmEdicao(&lista_->Q_Fretes)) {
        AplicaRural();
        return;
    }
    // The box already has its new state when the click arrives, so unchecked means the user has
    // just cleared it. Testing the sender keeps a click on one party's box from dropping the other
    // party's property.
    if (&sender == cbRuralRemetente && !cbRuralRemetente->Checked())
        Campo(QStringLiteral("ID_PROPRIEDADE_REMETENTE"))->Clear();
    if (&sender == cbRuralDestinatario && !cbRuralDestinatario->Checked())
        Campo(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"))->Clear();
    AplicaRural();
}

void TF_Fretes_CTRC_Detalhe::ColetaExit(ui::Component&) {
    // With no city, LeCidade gives empty texts, so clearing the code clears both labels as well.
    const auto [cidade, uf] = LeCidade(Campo(QStringLiteral("ID_CIDADE_COLETA"))->Value());
    L_CidadeColeta->SetCaption(cidade);
    L_UFColeta->SetCaption(uf);
}

void TF_Fretes_CTRC_Detalhe::EntregaExit(ui::Component&) {
    const auto [cidade, uf] = LeCidade(Campo(QStringLiteral("ID_CIDADE_ENTREGA"))->Value());
    L_CidadeEntrega->SetCaption(cidade);
    L_UFEntrega->SetCaption(uf);
}

void TF_Fretes_CTRC_Detalhe::DataEmissaoExit(ui::Component&) {
    // Suggests the issue date as return date, but only while that is empty: a date already there,
    // typed or suggested earlier, does not move when the issue date is changed.
    if (Campo(QStringLiteral("DATA_RETORNO"))->IsNull())
        Campo(QStringLiteral("DATA_RETORNO"))->SetValue(Campo(QStringLiteral("DATA_EMISSAO"))->Value());
}

// ---- Vehicle ----------------------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::VeiculoExit(ui::Component&) {
    // No code means a vehicle that is not on file: its brand and plates are opened for typing and
    // nothing is read.
    if (DBEdit_Veiculo->Text().trimmed().isEmpty()) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    const QVariant codigo = Campo(QStringLiteral("CODIGO_VEICULO"))->AsInteger();
    // Asks the database for a description, cut to 30 characters. An empty one is taken to mean
    // that the vehicle does not exist.
    const QString descricao =
        UmValor(QStringLiteral("SELECT SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(:V), 1, 30) FROM DUAL"), codigo)
            .toString();
    if (descricao.isEmpty()) {
        Informa(QStringLiteral("O veículo informado não existe cadastrado no módulo patrimonial!"),
                ui::mtError);
        // The user is sent back to the code with the typed fields open. Unlike the check of the
        // plate's state, this one does not raise, so the caller goes on.
        if (DBEdit_Veiculo->CanFocus()) DBEdit_Veiculo->SetFocus();
        HabilitaBotoesVeiculo(true);
        return;
    }
    Campo(QStringLiteral("DESCRICAO_VEICULO"))->SetValue(descricao);
    // Focus moves to the plate's city because the brand and plate edits that would come next are
    // disabled at the end of this method, while the city stays open.
    if (DBEdit_CidadePlaca->CanFocus()) DBEdit_CidadePlaca->SetFocus();
    data::Query q(&Data_Base());
    // The plates and brand come from the vehicle's record. The join to the brand is an inner one,
    // so a vehicle whose brand is not on file gives no row and the fields are not touched.
    q.SQL().SetText(QStringLiteral(
        "SELECT SUBSTR(M.DESCRICAO, 1, 15) MARCA_VEICULO, E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA\n"
        "  FROM VELDA_FRO.EQUIPAMENTO E JOIN VELDA_FRO.MARCA M ON M.CODIGO_MARCA = E.CODIGO_MARCA\n"
        " WHERE E.CODIGO_EQUIPAMENTO = :V"));
    q.ParamByName(QStringLiteral("V"))->SetValue(codigo);
    q.Open();
    if (!q.IsEmpty()) {
        Campo(QStringLiteral("MARCA_VEICULO"))
            ->SetValue(q.FieldByName(QStringLiteral("MARCA_VEICULO"))->Value());
        Campo(QStringLiteral("PLACA"))->SetValue(q.FieldByName(QStringLiteral("NUMERO_PLACA"))->Value());
        Campo(QStringLiteral("UF_PLACA_V"))->SetValue(q.FieldByName(QStringLiteral("UF_PLACA"))->Value());
        Campo(QStringLiteral("PLACA_CARRETA"))
            ->SetValue(q.FieldByName(QStringLiteral("PLACA_CARRETA"))->Value());
    }
    HabilitaBotoesVeiculo(false);
}

// Opens or closes the vehicle data that can either be typed or come from the vehicle's record. The
// state lookup button goes with them, otherwise it could still write into a closed field.
// VeiculoExit and FormShow call it according to whether there is a vehicle.
void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit_Marca, DBEdit_Placa, DBEdit_UFPlaca,
                                                              SpeedButton3, DBEdit_PlacaCarreta})
        c->SetEnabled(habilita);
    // The background shows the user which edits are closed. The button has no colour to change, so
    // it is missing from this list.
    for (ui::DBEdit* e : {DBEdit_Marca, DBEdit_Placa, DBEdit_UFPlaca, DBEdit_PlacaCarreta})
        e->SetColor(habilita ? ui::clWindow : ui::clInactiveBorder);
    // The plate city stays at hand in both cases.
    DBEdit_CidadePlaca->SetEnabled(true);
    b_Cidade_Veiculo->SetEnabled(true);
    if (habilita) DBEdit_CidadePlaca->SetColor(ui::clWindow);
}

// An empty state is accepted. One that is not in ESTADO is answered with a message, the focus goes
// back to the edit, and EAbort then stops whatever caused the exit without a second message.
void TF_Fretes_CTRC_Detalhe::UFPlacaExit(ui::Component&) {
    const QString uf = DBEdit_UFPlaca->Text().trimmed();
    if (uf.isEmpty()) return;
    if (UmValor(QStringLiteral("SELECT NOME FROM VELDA_MAT.ESTADO WHERE UF = :V"), uf).isNull()) {
        Informa(
            QStringLiteral("Unidade de Federação não localizada! Verifique se foi informada corretamente."),
            ui::mtInformation);
        if (DBEdit_UFPlaca->CanFocus()) DBEdit_UFPlaca->SetFocus();
        throw rtl::EAbort();
    }
}

void TF_Fretes_CTRC_Detalhe::CidadePlacaExit(ui::Component&) {
    if (Campo(QStringLiteral("ID_CIDADE_PLACA"))->IsNull()) return;
    const auto [cidade, uf] = LeCidade(Campo(QStringLiteral("ID_CIDADE_PLACA"))->Value());
    L_CidadePlaca->SetCaption(cidade);
    L_UFCidadePlaca->SetCaption(uf);
}

void TF_Fretes_CTRC_Detalhe::TransportadoraExit(ui::Component&) {
    // The name is written into the bill's row for display next to the code. An empty or unknown
    // code writes null, so a name from an earlier code does not linger.
    Campo(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))
        ->SetValue(UmValor(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_VEN.TRANSPORTADORA WHERE "
                                          "SEQUENCIAL_TRANSPORTADORA = :V"),
                           Campo(QStringLiteral("TRANSPORTADORA"))->Value()));
}

void TF_Fretes_CTRC_Detalhe::MotoristaExit(ui::Component&) {
    // Same rule as the carrier's name: the driver is looked up among the employees and an unknown
    // code leaves the name null.
    Campo(QStringLiteral("NOME_MOTORISTA"))
        ->SetValue(
            UmValor(QStringLiteral("SELECT NOME FROM VELDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :V"),
                    Campo(QStringLiteral("CODIGO_MOTORISTA"))->Value()));
}

// Requires a cargo nature, shows its description and, if it is not the one the bill was opened
// with, has the operation code worked out again. It aborts when the field is empty, so code
// running it outside a real exit must be ready for the exception.
void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit(ui::Component&) {
    data::Field* natureza = Campo(QStringLiteral("ID_NATUREZA_CARGA"));
    if (natureza->IsNull()) {
        Informa(QStringLiteral("A Natureza da Carga é de preenchimento Obrigatório!"), ui::mtInformation);
        if (DBEdit_NaturezaCarga->CanFocus()) DBEdit_NaturezaCarga->SetFocus();
        throw rtl::EAbort();
    }
    L_NaturezaCarga->SetCaption(
        UmValor(QStringLiteral("SELECT DESCRICAO FROM VELDA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :V"),
                natureza->Value())
            .toString());
    // Compared as text with the nature noted by FormShow. On a new bill that one is empty, so the
    // first nature entered already counts as a change. The state of origin is read from the
    // sender's label and the state of destination from the bill, so both parties should be filled
    // in first.
    v_new_natureza_carga = natureza->Value();
    if (v_new_natureza_carga.toString() != v_old_natureza_carga.toString())
        Frete_Natureza_Operacao(Campo(QStringLiteral("QUEMPAGA"))->AsInteger(), L_UFRemetente->Caption(),
                                Campo(QStringLiteral("UF_DESTINATARIO"))->AsString());
}

// ---- Lookups ----------------------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::EntidadeClick(ui::Component& sender) {
    // Any sender other than the two party buttons is taken as the consignee's.
    ui::DBEdit* edit = &sender == b_Entidade_Remetente      ? DBEdit_Remetente
                       : &sender == b_Entidade_Destinatario ? DBEdit_Destinatario
                                                            : DBEdit_Consignatario;
    QVariant r;
    // Offers only entities whose type is set up for the current user. DISTINCT is needed because
    // an entity with several relations would otherwise be listed once for each. The first number
    // after the parameters is the column whose value comes back, here the entity's key.
    F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT DISTINCT E.ID_ENTIDADE \"Entidade\", E.RAZAO_SOCIAL \"Razão Social\",\n"
            "       E.NOME_FANTASIA \"Fantasia\", E.CPF_CNPJ \"CPF / CNPJ\"\n"
            "  FROM VELDA_VEN.ENTIDADE E\n"
            "  JOIN VELDA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
            " WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM VELDA_VEN.ITEM_SETUP_ENTIDADE I\n"
            "                               JOIN VELDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = "
            "I.ID_SETUP_ENTIDADE\n"
            "                              WHERE S.USERNAME = :USUARIO)\n"
            " ORDER BY 2"),
        ValoresPesquisa{{QStringLiteral("USUARIO"), UsuarioAtual()}}, 1, r, pgWordSearch, 1, 2);
    // A null result means nothing was chosen; field and labels then stay as they are.
    if (!r.isNull()) EscreveERodaSaida(edit, r);
}

void TF_Fretes_CTRC_Detalhe::EscolhePropriedade(ui::Component& sender) {
    // Choosing the side once keeps edit and entity together: a property picked for the sender is
    // always searched among the sender's own.
    const bool remetente = &sender == B_PropriedadeRemet;
    ui::DBEdit* edit = remetente ? DBEdit_PropriedadeRemetente : DBEdit_PropriedadeDestinatario;
    const QVariant entidade = Campo(remetente ? QStringLiteral("ID_ENTIDADE_REMETENTE")
                                              : QStringLiteral("ID_ENTIDADE_DESTINATARIO"))
                                  ->Value();
    QVariant r;
    // Column 4, the key, is returned, although name, city and state are what the user reads. With
    // no entity on the bill the parameter is null, the comparison holds for no row and the list is
    // empty.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT P.NOME \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\",\n"
                       "       P.SEQUENCIAL_PROPRIEDADE_RURAL ID_PROPRIEDADE_RURAL\n"
                       "  FROM VELDA_PEC.PROPRIEDADE_RURAL P\n"
                       "  LEFT JOIN VELDA_FIN.CEP CP ON CP.CEP = P.CEP\n"
                       "  LEFT JOIN VELDA_FIN.CIDADE C ON C.ID_CIDADE = CP.CODIGO_CIDADE\n"
                       " WHERE P.ID_ENTIDADE = :ENTIDADE\n"
                       " ORDER BY 1, 2"),
        ValoresPesquisa{{QStringLiteral("ENTIDADE"), entidade}}, 4, r, pgWordSearch, 1, 1);
    if (!r.isNull()) EscreveERodaSaida(edit, r);
}

void TF_Fretes_CTRC_Detalhe::CidadeClick(ui::Component& sender) {
    // Falls through to the delivery city for any sender that is neither the vehicle's nor the
    // collection's button. The search is the same for all three; only the edit that receives the
    // code differs.
    ui::DBEdit* edit = &sender == b_Cidade_Veiculo  ? DBEdit_CidadePlaca
                       : &sender == b_Cidade_Coleta ? DBEdit_Coleta
                                                    : DBEdit_Entrega;
    QVariant r;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM "
                       "VELDA_FIN.CIDADE ORDER BY 2"),
        1, r, pgWordSearch, 1, 2);
    if (!r.isNull()) EscreveERodaSaida(edit, r);
}

void TF_Fretes_CTRC_Detalhe::B_NaturezaCargaClick(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM "
                       "VELDA_PEC.NATUREZA_CARGA WHERE SITUACAO <> 'I' ORDER BY 1"),
        1, r, pgWordSearch, 1, 2);
    if (!r.isNull()) EscreveERodaSaida(DBEdit_NaturezaCarga, r);
}

void TF_Fretes_CTRC_Detalhe::b_veiculoClick(ui::Component&) {
    QVariant r;
    // The description comes first for reading, so the code to return is column 2. Running the exit
    // handler afterwards fills in the vehicle's brand and plates.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DISTINCT SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), "
                       "1, 30) \"Descrição\",\n"
                       "       CODIGO_EQUIPAMENTO \"Código\", PLACA \"Placa\"\n"
                       "  FROM VELDA_FRO.EQUIPAMENTO ORDER BY 2"),
        2, r, pgWordSearch, 1, 3);
    if (!r.isNull()) EscreveERodaSaida(DBEdit_Veiculo, r);
}

void TF_Fretes_CTRC_Detalhe::b_MotoristaClick(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\" FROM "
                                           "VELDA_RH.FUNCIONARIO ORDER BY 2"),
                            1, r, pgWordSearch, 1, 2);
    if (!r.isNull()) EscreveERodaSaida(DBEdit_Motorista, r);
}

void TF_Fretes_CTRC_Detalhe::b_transportadoraClick(ui::Component&) {
    // This older search form is shared: its statement, result column and word search are set on it
    // before each opening, because whoever used it last left its own there. The statement must
    // keep the :wordsearch parameter for the typed text.
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM "
                       "VELDA_VEN.TRANSPORTADORA WHERE RAZAO_SOCIAL LIKE :wordsearch ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (!r.isNull()) EscreveERodaSaida(DBEdit_Transportadora, r);
}

void TF_Fretes_CTRC_Detalhe::SpeedButton3Click(ui::Component&) {
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT UF \"UF\", NOME \"Estado\" FROM VELDA_MAT.ESTADO WHERE NOME LIKE :wordsearch ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (r.isNull()) return;
    // The state is written without running the exit check, since it was picked from ESTADO, the
    // very table UFPlacaExit checks against. The check still runs when the user leaves the edit.
    if (DBEdit_UFPlaca->CanFocus()) DBEdit_UFPlaca->SetFocus();
    Campo(QStringLiteral("UF_PLACA_V"))->SetValue(r);
}

void TF_Fretes_CTRC_Detalhe::SpeedButton6Click(ui::Component&) {
    QVariant r;
    // Drivers are joined with LEFT JOIN so that trips without one are still offered.
    F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT V.ID_VIAGEM_TRANSPORTADORA \"Código\", V.CODIGO_EMPRESA \"Empresa\", V.DATA \"Data\",\n"
            "       V.PLACA_VEICULO \"Placa Veículo\", M.NOME \"Motorista\"\n"
            "  FROM VELDA_VEN.VIAGEM_TRANSPORTADORA V\n"
            "  LEFT JOIN VELDA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = V.CODIGO_MOTORISTA\n"
            " ORDER BY 1"),
        1, r, pgWordSearch, 1, 1);
    if (r.isNull()) return;
    // No exit handler is hooked to the trip's edit, so focusing it and writing the field is
    // enough.
    if (DBEdit_Viagem->CanFocus()) DBEdit_Viagem->SetFocus();
    Campo(QStringLiteral("ID_VIAGEM_TRANSPORTADORA"))->SetValue(r);
}

// ---- Transported notes ------------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    // Reads the notes of the current bill afresh. Reopening also brings the computed columns up to
    // date: the descriptions of kind and model are worked out by the database, not by the form.
    Q_FreteCTRCNota.Close();
    Q_FreteCTRCNota.ParamByName(QStringLiteral("ID_FRETE_CTRC"))
        ->SetValue(Campo(QStringLiteral("ID_FRETE_CTRC"))->Value());
    Q_FreteCTRCNota.Open();
}

void TF_Fretes_CTRC_Detalhe::B_AdicionaClick(ui::Component&) {
    // A note needs its bill stored first.
    if (detalhe::EmEdicao(MainTable)) {
        // Note rows carry the bill's key, so the bill is saved before the note form opens and is
        // then put back into editing, so the user can go on with it. From here on NovoFrete no
        // longer holds for it.
        Grava();
        Altera();
    }
    F_Frete_CTRC_Nota->NovoRegistro(&Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_AlteraClick(ui::Component&) {
    // Nothing to alter in an empty list; the delete button has the same guard, as both work on the
    // grid's current row.
    if (Q_FreteCTRCNota.IsEmpty()) return;
    F_Frete_CTRC_Nota->AlteraRegistro(&Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_ExcluiClick(ui::Component&) {
    if (Q_FreteCTRCNota.IsEmpty()) return;
    F_Frete_CTRC_Nota->ExcluiRegistro(&Q_FreteCTRCNota);
    AbreNotas();
}

// Starts each new note as model 55 and as the company's own, gives it its key from the sequence
// and ties it to the bill on screen. The bill's key must already be set, which FormShow takes care
// of.
void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaNewRecord(data::Dataset& d) {
    d.FieldByName(QStringLiteral("MODELO_NF"))->SetAsString(QStringLiteral("55"));
    d.FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetValue(1);
    d.FieldByName(QStringLiteral("ID_FRETE_CTRC_NOTA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_PEC.SQ_FRETE_CTRC_NOTA")));
    d.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(Campo(QStringLiteral("ID_FRETE_CTRC"))->Value());
}

// Guards each note about to be posted: a model 1A note is always marked as a third party's, and
// the notes of one bill must share a single model.
void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaBeforePost(data::Dataset& d) {
    const QString modelo = d.FieldByName(QStringLiteral("MODELO_NF"))->AsString();
    if (modelo == QLatin1String("1A")) d.FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetValue(0);
    data::Query q(&Data_Base());
    // Ordered by key, so the first stored note sets the model for the bill. If that note is 55,
    // posting a 1A is refused; on a bill without stored notes any model passes. The query reads
    // stored rows, so altering the model of the only stored note is compared with its own earlier
    // value.
    q.SQL().SetText(
        QStringLiteral("SELECT MODELO_NF, DECODE(MODELO_NF, '55', 'NFe', 'NF Modelo 1A') DESCRICAO FROM "
                       "VELDA_PEC.FRETE_CTRC_NOTA\n"
                       " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC ORDER BY ID_FRETE_CTRC_NOTA"));
    q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))
        ->SetValue(d.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value());
    q.Open();
    if (!q.IsEmpty() && Texto(q, QStringLiteral("MODELO_NF")) != modelo) {
        Informa(
            QStringLiteral("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) "
                           "cadastras com a espécie ") +
                Texto(q, QStringLiteral("DESCRICAO")) +
                QStringLiteral("!\rSomente é possível inserir notas com a "
                               "mesma espécie."),
            ui::mtError);
        // Raised before the post takes place, so the record stays open with what was typed and the
        // user can correct the model or give up.
        throw rtl::EAbort();
    }
}
