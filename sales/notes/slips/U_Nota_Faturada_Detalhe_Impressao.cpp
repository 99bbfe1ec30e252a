/*
 * Prints the bank slips of the open collection titles behind a set of notes on pre-printed forms,
 * and decides whether the laser route is offered instead. The constructor sets the SQL texts and
 * builds the controls; FormShow then reads the configuration, selects the notes and proposes the
 * bank and the first slip number. Printing stores the chosen notes under key 0 of
 * VELDA.CLAUSULA_IN, narrows the saved slip query to them and hands that query and the text
 * printer to the routine named in the bank's record. Invoiced notes reach their titles through the
 * order and typed notes directly, hence the SQL in pairs.
 */
#include "sales/notes/slips/U_Nota_Faturada_Detalhe_Impressao.h"

#include <memory>
#include <set>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/slips/U_MensagemNossoNumero.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

// The destructor sets this back to null when it points to the form being destroyed, so test it
// before use.
TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace {

// The columns the grid and the slip printing read of a note; the joins of its titles differ by mode.
const char* const kColunasNota =
    "SELECT DISTINCT /*PRG# 4493*/ titulo_receber.CODIGO_BANCO, nota_saida.SEQUENCIAL_NOTA_SAIDA, nota_saida.NOTA_SAIDA,\n"
    "       nota_saida.VALOR_TOTAL, nota_saida.DATA_EMISSAO, cliente.CGC, cliente.INSCRICAO_ESTADUAL, cliente.RAZAO_SOCIAL,\n"
    "       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL\n"
    "            THEN cliente.ENDERECO_COBRANCA || ' ' || cliente.NUMERO_COBRANCA\n"
    "            ELSE cliente.ENDERECO || ' ' || cliente.NUMERO END ENDERECO,\n"
    "       NVL(cliente.CEP_COBRANCA, cliente.CEP) CEP, cidade.DESCRICAO, cidade.UF,\n"
    "       DECODE(titulo_receber.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', '') SITUACAO,\n"
    "       DECODE(cliente.UTILIZA_MORA_DIARIA, 1, cliente.PERCENTUAL_MORA_DIARIA, especie.PERCENTUAL_MORA_DIARIA) / 100 MORA,\n";

// Has to follow the join of cliente, whose CEP it reads. The left joins keep a note in the list
// when its CEP or city is not registered; the city columns are then null.
const char* const kEnderecoCobranca =
    "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = NVL(cliente.CEP_COBRANCA, cliente.CEP)\n"
    "  LEFT JOIN VELDA_FIN.CIDADE cidade ON cidade.ID_CIDADE = cep.CODIGO_CIDADE\n";

// The shared column list ends in a comma, so the text added here must begin with a column.
// DISTINCT folds a note's titles into one row only while bank and situation agree: three open
// instalments of one bank, all generated, give one row, and once one of them is printed the note
// shows twice. The zizevidi form takes the client from the note instead of the title and adds the
// order category.
QString SqlNota(bool zizevidi) {
    return QString::fromUtf8(kColunasNota) +
           QStringLiteral(
               "       (SELECT COUNT(*)\n"
               "          FROM VELDA_VEN.PEDIDO PZ, VELDA_FIN.CLIENTE CZ, VELDA_FIN.REPRESENTANTE RZ, VELDA_FIN.TIPO_COMISSAO TZ\n"
               "         WHERE PZ.SEQUENCIAL_ROMANEIO = romaneio.SEQUENCIAL_ROMANEIO AND CZ.CODIGO_CLIENTE = PZ.CODIGO_CLIENTE\n"
               "           AND RZ.CODIGO_REPRESENTANTE = PZ.CODIGO_REPRESENTANTE AND RZ.ID_ENTIDADE = CZ.ID_ENTIDADE\n"
               "           AND TZ.ID_TIPO_COMISSAO = RZ.ID_TIPO_COMISSAO AND TZ.COMPOSICAO = 'R') ZIZEVIDI,\n"
               "       romaneio.DISTRIBUIR%1\n"
               "  FROM VELDA_MAT.NOTA_SAIDA nota_saida\n"
               "  JOIN VELDA_VEN.PEDIDO pedido ON pedido.SEQUENCIAL_PEDIDO = nota_saida.SEQUENCIAL_PEDIDO\n"
               "  JOIN VELDA_VEN.ROMANEIO romaneio ON romaneio.SEQUENCIAL_ROMANEIO = pedido.SEQUENCIAL_ROMANEIO\n"
               "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_PEDIDO = pedido.SEQUENCIAL_PEDIDO\n"
               "  JOIN VELDA_FIN.TITULO_RECEBER titulo_receber\n"
               "    ON titulo_receber.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN VELDA_FIN.ESPECIE_COBRANCA especie ON especie.ID_ESPECIE_COBRANCA = pedido.ID_ESPECIE_COBRANCA\n"
               "  JOIN VELDA_FIN.CLIENTE cliente ON cliente.CODIGO_CLIENTE = %2\n")
               .arg(zizevidi ? QStringLiteral(", nota_saida.SEQUENCIAL_CATEGORIA_PEDIDO") : QString(),
                    zizevidi ? QStringLiteral("nota_saida.CODIGO_CLIENTE") : QStringLiteral("titulo_receber.CODIGO_CLIENTE")) +
           QString::fromUtf8(kEnderecoCobranca) +
           QStringLiteral(
               " WHERE nota_saida.SEQUENCIAL_ROMANEIO = :romaneio AND especie.TIPO = 'CO' AND titulo_receber.DATA_BAIXA IS NULL\n"
               " ORDER BY nota_saida.NOTA_SAIDA");
}

// Starts from one typed note, which has no order to pass through, so the collection type comes
// from the title itself. The constants 0 and 'N' stand in for the two columns that SqlNota
// computes from the loading, which keeps the field names the same for code that reads either
// result.
QString SqlNotaAvulsa() {
    return QString::fromUtf8(kColunasNota) +
           QStringLiteral(
               "       0 ZIZEVIDI, 'N' DISTRIBUIR\n"
               "  FROM VELDA_MAT.NOTA_SAIDA nota_saida\n"
               "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_NOTA_SAIDA = nota_saida.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN VELDA_FIN.TITULO_RECEBER titulo_receber\n"
               "    ON titulo_receber.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN VELDA_FIN.ESPECIE_COBRANCA especie ON especie.ID_ESPECIE_COBRANCA = titulo_receber.ID_ESPECIE_COBRANCA\n"
               "  JOIN VELDA_FIN.CLIENTE cliente ON cliente.CODIGO_CLIENTE = titulo_receber.CODIGO_CLIENTE\n") +
           QString::fromUtf8(kEnderecoCobranca) +
           QStringLiteral(
               " WHERE nota_saida.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND especie.TIPO = 'CO'\n"
               "   AND titulo_receber.DATA_BAIXA IS NULL\n"
               " ORDER BY nota_saida.NOTA_SAIDA");
}

// The slip data of pre-printed forms: one row per open collection title; the dialog appends the notes
// and the order. Titles reach the note through its order (invoiced notes) or directly (typed notes).
QString SqlImpressaoBoleto(bool avulsa) {
    // Both variants must define the aliases rel, titulo_receber and especie, because the rest of
    // the statement uses them. They differ in whose collection type is tested: the title's for
    // typed notes, the order's for invoiced ones.
    const QString ligacao =
        avulsa ? QStringLiteral(
                     "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_NOTA_SAIDA = nota_saida.SEQUENCIAL_NOTA_SAIDA\n"
                     "  JOIN VELDA_FIN.TITULO_RECEBER titulo_receber\n"
                     "    ON titulo_receber.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER\n"
                     "  JOIN VELDA_FIN.ESPECIE_COBRANCA especie ON especie.ID_ESPECIE_COBRANCA = titulo_receber.ID_ESPECIE_COBRANCA\n")
               : QStringLiteral(
                     "  JOIN VELDA_VEN.PEDIDO pedido ON pedido.SEQUENCIAL_PEDIDO = nota_saida.SEQUENCIAL_PEDIDO\n"
                     "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_PEDIDO = pedido.SEQUENCIAL_PEDIDO\n"
                     "  JOIN VELDA_FIN.TITULO_RECEBER titulo_receber\n"
                     "    ON titulo_receber.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER\n"
                     "  JOIN VELDA_FIN.ESPECIE_COBRANCA especie ON especie.ID_ESPECIE_COBRANCA = pedido.ID_ESPECIE_COBRANCA\n");
    // The alias pedido exists only in the invoiced join, so this choice has to follow the same
    // flag as ligacao.
    const QString representante =
        avulsa ? QStringLiteral("titulo_receber.CODIGO_REPRESENTANTE") : QStringLiteral("pedido.CODIGO_REPRESENTANTE");
    // The one arg() call fills both places marked %1. Values in an index other than 1 are
    // converted at :data_base, and a null index counts as 1: a title of 1000 with an index value
    // of 5.2 and a 3% discount gives VALOR 5200 and VALOR_DESCONTO 156.00. The first slip number
    // comes back as a column because the bank's routine receives just the query and the printer.
    // The text ends inside the WHERE clause so that further conditions can be appended.
    return QStringLiteral(
               "SELECT DISTINCT /*PRG# 4493*/ :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,\n"
               "       titulo_receber.SEQUENCIAL_TITULO_RECEBER, titulo_receber.DATA_EMISSAO, titulo_receber.NUMERO_TITULO,\n"
               "       titulo_receber.NUMERO_TITULO_BANCO,\n"
               "       DECODE(especie.IMPRESSAO_VENCIMENTO_FAT, 'O', titulo_receber.DATA_VENCIMENTO_ORIGINAL,\n"
               "              titulo_receber.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
               "       titulo_receber.VALOR * CASE WHEN NVL(titulo_receber.CODIGO_INDICE, 1) <> 1\n"
               "            THEN VELDA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base) ELSE 1 END VALOR,\n"
               "       ROUND(titulo_receber.VALOR * CASE WHEN NVL(titulo_receber.CODIGO_INDICE, 1) <> 1\n"
               "            THEN VELDA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base) ELSE 1 END\n"
               "            * NVL(titulo_receber.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
               "       titulo_receber.DATA_DESCONTO, titulo_receber.MORA_DIARIA,\n"
               "       empresa.CODIGO_EMPRESA, empresa.CGC CNPJ, empresa.RAZAO_SOCIAL NOME_EMPRESA,\n"
               "       cliente.RAZAO_SOCIAL, VELDA.FORMATA_CNPJ(cliente.CGC) CNPJ_CLIENTE,\n"
               "       cliente.ENDERECO || ', ' || cliente.NUMERO || ' - ' || cliente.BAIRRO ENDERECO_BAIRRO_CLIENTE,\n"
               "       'CEP: ' || cliente.CEP_COBRANCA || ' - ' || cidade_cobranca.DESCRICAO CEP_CIDADE_CLIENTE,\n"
               "       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL\n"
               "            THEN cliente.ENDERECO_COBRANCA || ' ' || cliente.NUMERO_COBRANCA\n"
               "            ELSE cliente.ENDERECO || ' ' || cliente.NUMERO END ENDERECO,\n"
               "       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL THEN cliente.BAIRRO_COBRANCA ELSE cliente.BAIRRO END BAIRRO,\n"
               "       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL THEN cliente.CEP_COBRANCA ELSE cliente.CEP END CEP,\n"
               "       cliente.RAZAO_SOCIAL || ', ' || VELDA.FORMATA_CNPJ(cliente.CGC) NOME_CGC_CLIENTE,\n"
               "       cliente.CODIGO_CLIENTE || '/' || %1 CODIGO_CLIENTE_REPRESENTANTE,\n"
               "       NVL(cidade.UF, cliente.UF) UF, %1 CODIGO_REPRESENTANTE, cliente.CODIGO_CLIENTE,\n"
               "       NVL(cidade.DESCRICAO, cliente.CIDADE) CIDADE,\n"
               "       especie.VALOR_MINIMO VALOR_MINIMO_BOLETO, especie.TAXA_ADICIONAL, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,\n"
               "       DECODE(cliente.UTILIZA_MORA_DIARIA, 1, cliente.PERCENTUAL_MORA_DIARIA, especie.PERCENTUAL_MORA_DIARIA) / 100 MORA\n"
               "  FROM VELDA_MAT.NOTA_SAIDA nota_saida\n") .arg(representante) +
           ligacao +
           QStringLiteral(
               "  JOIN VELDA_FIN.CLIENTE cliente ON cliente.CODIGO_CLIENTE = titulo_receber.CODIGO_CLIENTE\n"
               "  JOIN VELDA_FIS.EMPRESA empresa ON empresa.CODIGO_EMPRESA = nota_saida.CODIGO_EMPRESA\n"
               "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = NVL(cliente.CEP_COBRANCA, cliente.CEP)\n"
               "  LEFT JOIN VELDA_FIN.CIDADE cidade ON cidade.ID_CIDADE = cep.CODIGO_CIDADE\n"
               "  LEFT JOIN VELDA_FIN.CEP cep_cobranca ON cep_cobranca.CEP = cliente.CEP_COBRANCA\n"
               "  LEFT JOIN VELDA_FIN.CIDADE cidade_cobranca ON cidade_cobranca.ID_CIDADE = cep_cobranca.CODIGO_CIDADE\n"
               " WHERE especie.TIPO = 'CO' AND titulo_receber.DATA_BAIXA IS NULL\n"
               "   AND (:banco = 0 OR especie.CODIGO_BANCO = :banco)\n");
}

}  // namespace

// Sets up texts, controls and handlers without opening any of the queries named in the initializer
// list. Whatever depends on the company or on the notes loaded waits for FormShow.
TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Nota_Faturada_Detalhe_Impressao")),
      Q_Nota(&Data_Base(), "Q_Nota"),
      DS_Nota(&Q_Nota, QStringLiteral("DS_Nota")),
      Q_NotaZizevidi(&Data_Base(), "Q_NotaZizevidi"),
      Q_Nota_Avulsa(&Data_Base(), "Q_Nota_Avulsa"),
      Q_Indice(&Data_Base(), "Q_Indice"),
      Q_SequenciaBoleto(&Data_Base(), "Q_SequenciaBoleto"),
      Q_Impressao_Boleto(&Data_Base(), "Q_Impressao_Boleto"),
      Q_Impressao_Boleto_Avulsa(&Data_Base(), "Q_Impressao_Boleto_Avulsa"),
      Q_Parametros(&Data_Base(), "Q_Parametros") {
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    SetClientWidth(760);
    SetClientHeight(440);
    Q_Nota.SQL().SetText(SqlNota(false));
    Q_NotaZizevidi.SQL().SetText(SqlNota(true));
    Q_Nota_Avulsa.SQL().SetText(SqlNotaAvulsa());
    // Tells whether an index other than 1 is involved, by returning rows or none. The parameter
    // :nota switches one half of the union off: 'F' looks at the price tables of the loading's
    // orders, 'A' at the titles of a typed note.
    Q_Indice.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 4493*/ 1 FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.TABELA_PRECO T\n"
        "    ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE :nota = 'F' AND P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NVL(T.CODIGO_INDICE, 1) <> 1\n"
        "UNION ALL\n"
        "SELECT 1 FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE :nota = 'A' AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(T.CODIGO_INDICE, 1) <> 1"));
    // Takes the number of the most recently created title that has 11 characters, not the highest
    // number in use. FormShow proposes the one after it.
    Q_SequenciaBoleto.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 4493*/ NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM VELDA_FIN.TITULO_RECEBER\n"
        "                                     WHERE LENGTH(NUMERO_TITULO_BANCO) = 11)"));
    Q_Impressao_Boleto.SQL().SetText(SqlImpressaoBoleto(false));
    Q_Impressao_Boleto_Avulsa.SQL().SetText(SqlImpressaoBoleto(true));
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 4493*/ VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :codigo_empresa"));

    // ---- Controls ----
    B_OK->SetVisible(false);
    B_OK->SetEnabled(false);
    B_Cancela->SetVisible(false);
    B_Cancela->SetEnabled(false);
    b_Sair = CriaBotao(this, ToolBar1, QStringLiteral("b_Sair"), QStringLiteral("&Sair"));
    b_imprime = CriaBotao(this, ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprimir"));
    B_ImpressaoLaser = CriaBotao(this, ToolBar1, QStringLiteral("B_ImpressaoLaser"), QStringLiteral("Impressão a &Laser"));
    // Stays hidden until FormShow has read the company's parameter, which also decides whether
    // b_imprime is enabled.
    B_ImpressaoLaser->SetVisible(false);
    b_Sair->OnClick = [this](ui::Component&) { Close(); };
    b_imprime->OnClick = [this](ui::Component&) { b_imprimeClick(); };
    B_ImpressaoLaser->OnClick = [this](ui::Component&) { B_ImpressaoLaserClick(); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(8, 44, 744, 280);
    DBGrid1->SetDataSource(&DS_Nota);
    DBGrid1->SetReadOnly(true);
    // Multiple selection is what b_imprimeClick works from: it walks the rows and takes those
    // marked here.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect | ui::dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CODIGO_BANCO", "Banco", 45}, Coluna{"NOTA_SAIDA", "Nota Fiscal", 70},
                            Coluna{"DATA_EMISSAO", "Data Emissão", 80}, Coluna{"VALOR_TOTAL", "Valor Total", 90},
                            Coluna{"CGC", "CNPJ", 120}, Coluna{"RAZAO_SOCIAL", "Razão Social", 220},
                            Coluna{"SITUACAO", "Situação Título", 90}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        // The titles contain accented letters, so they are decoded as UTF-8; the field names are
        // plain ASCII, for which Latin-1 gives the same result.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // The format is tied to the opening because the query is closed and opened again after each
    // print, and it has to be applied to the fields of every new result.
    Q_Nota.AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL"))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), this);
    CheckBox1->SetCaption(QStringLiteral("Selecionar Todos"));
    CheckBox1->SetBounds(8, 330, 140, 17);
    CheckBox1->OnClick = [this](ui::Component&) { CheckBox1Click(); };
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of its neighbours
        return l;
    };
    auto numero = [this](const QString& nome, int x, int y, int largura) {
        auto* e = new ui::CurrencyEdit(this, nome, this);
        e->SetBounds(x, y, largura, 21);
        e->SetDecimals(0);
        e->SetDisplayFormat(QStringLiteral("#,#"));
        return e;
    };
    rotulo(QStringLiteral("Label4"), QStringLiteral("Banco"), 8, 356);
    CurrencyEdit1 = numero(QStringLiteral("CurrencyEdit1"), 8, 372, 70);
    b_banco = new ui::SpeedButton(this, QStringLiteral("b_banco"), this);
    b_banco->SetBounds(80, 372, 22, 21);
    b_banco->SetCaption(QStringLiteral("..."));
    b_banco->SetHint(QStringLiteral("Pesquisa Bancos"));
    b_banco->SetShowHint(true);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("<Todos>"), 108, 376);
    // The width is fixed because the bank's name replaces this caption later. It ends at 108 + 200
    // = 308, short of the date column at 320.
    Label5->SetWidth(200);
    rotulo(QStringLiteral("Label1"), QStringLiteral("Data Base"), 320, 356);
    DataBase = new ui::DateEdit(this, QStringLiteral("DataBase"), this);
    DataBase->SetBounds(320, 372, 100, 21);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Nro. 1º Boleto"), 440, 356);
    boleto_1 = numero(QStringLiteral("boleto_1"), 440, 372, 120);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Confirme Nro. 1º Boleto"), 580, 356);
    boleto_2 = numero(QStringLiteral("boleto_2"), 580, 372, 120);
    CurrencyEdit1->OnExit = [this](ui::Component&) { CurrencyEdit1Exit(); };
    // F3 without a modifier key opens the same bank search as the button beside the field.
    CurrencyEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F3 && shift == 0) b_banco->Click();
    };
    b_banco->OnClick = [this](ui::Component&) { b_bancoClick(); };

    RDprint = new textprint::TRDprint(this);
    // Page size, font and port are set once here; the same printer object is then handed to
    // whichever bank routine prints.
    RDprint->TamanhoQteLinhas = 24;
    RDprint->TamanhoQteColunas = 82;
    RDprint->FonteTamanhoPadrao = textprint::S12cpp;
    RDprint->PortaComunicacao = QStringLiteral("LPT1");

    // The slip data of the mode the dialog is created in.
    sql_impressao_boleto = (F_Nota_Avulsa ? Q_Impressao_Boleto_Avulsa : Q_Impressao_Boleto).SQL().Text();
    // Must run before the next two lines, which read the laser queries through their pointers. The
    // texts are kept apart from the queries so that a print can start again from the unfiltered
    // statement.
    CriaConsultasLaser();
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL().Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser->SQL().Text();
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() {
    // The comparison keeps the destruction of another instance from clearing a pointer that is
    // still in use.
    if (F_Nota_Faturada_Detalhe_Impressao == this) F_Nota_Faturada_Detalhe_Impressao = nullptr;
}

// The steps build on each other: the company picks the parameters, the laser flag decides how the
// slip number fields behave, and the bank has to be in its field before its name is looked up.
void TF_Nota_Faturada_Detalhe_Impressao::FormShow(ui::Component&) {
    // 1. Methods of the configuration.
    {
        data::Query c(&Data_Base(), QStringLiteral("Q_Config"));
        c.SQL().SetText(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM VELDA.CONFIG_VELDA"));
        c.Open();
        // With no configuration row the method is an empty string, not an error.
        Metodo_Faturamento = c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("CALCULO_FATURAMENTO"))->AsString();
    }
    Calculo_Mora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = LeConfiguracao(QStringLiteral("calculo_multa")).toString();
    // 2. Laser or pre-printed slips, by the company's financial parameters.
    const int empresa = Empresa != 0 ? Empresa : EmpresaAtual();
    {
        data::Query p(&Data_Base(), QStringLiteral("Q_Laser"));
        p.SQL().SetText(QStringLiteral("SELECT NVL(IMPRIME_BOLETO_LASER, 0) IMPRIME_BOLETO_LASER FROM VELDA_FIN.PARAMETROS "
                                       "WHERE CODIGO_EMPRESA = :empresa"));
        p.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
        p.Open();
        const int laser = p.IsEmpty() ? 0 : p.FieldByName(QStringLiteral("IMPRIME_BOLETO_LASER"))->AsInteger();
        // Any non-zero value counts as laser for the slip number fields below, while the two print
        // buttons change over only for the value 1. A company without a parameter row gets 0, the
        // pre-printed forms.
        laser_ = laser != 0;
        B_ImpressaoLaser->SetVisible(laser == 1);
        b_imprime->SetEnabled(laser != 1);
    }
    // 3. Business line.
    RamoAtividade = RamoAtividadeEmpresa(empresa);
    // 4. Every note selected, the first one's bank.
    if (Q_Nota.Active()) {
        DBGrid1->SelectedRows.SelectAll();
        // The cursor has to be on the first row before the bank is read. An empty list gives 0,
        // which stands for all banks.
        Q_Nota.First();
        CurrencyEdit1->SetValue(Q_Nota.IsEmpty() ? 0 : Q_Nota.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    }
    // Called directly because the value was set from code, without the user leaving the field.
    CurrencyEdit1Exit();
    // 5. First slip number: none for laser slips, else one after the last bank number of 11 digits.
    if (laser_) {
        // Laser slips take no number from this dialog, so both fields are emptied and locked.
        for (ui::CurrencyEdit* e : {boleto_1, boleto_2}) {
            e->SetEnabled(false);
            e->SetColor(ui::clMenu);
            e->SetValue(0);
        }
    } else {
        Q_SequenciaBoleto.Close();
        Q_SequenciaBoleto.Open();
        if (!Q_SequenciaBoleto.IsEmpty()) {
            // An 11-digit number fits a double exactly, so adding one loses nothing. Leading zeros
            // do disappear: 00000012345 is proposed as 12346. When no title has such a number,
            // both fields keep what they hold.
            const double proximo = Q_SequenciaBoleto.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsFloat() + 1;
            for (ui::CurrencyEdit* e : {boleto_1, boleto_2}) {
                e->SetEnabled(true);
                e->SetColor(ui::clWindow);
                // Both fields get the same value, so the proposal passes the confirmation as it
                // stands. A user who changes the first number has to change the second too.
                e->SetValue(proximo);
            }
        }
    }
    // 6.
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
}

void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click() {
    if (!Q_Nota.Active()) return;
    DBGrid1->SelectedRows.SelectAll();
    Q_Nota.First();
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit() {
    // Zero means every bank, in the caption as well as in the slip query, whose :banco condition
    // is switched off by the same value.
    if (CurrencyEdit1->Value() != 0)
        Label5->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"),
                                           QStringLiteral("CODIGO_BANCO"), CurrencyEdit1->Value())
                               .toString());
    else
        Label5->SetCaption(QStringLiteral("<Todos>"));
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick() {
    data::Query& q = *F_PesquisaGlobal->Query;
    // The query belongs to the shared search form and may still hold an earlier search, so it is
    // closed before its text is replaced.
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VELDA_FIN.BANCO "
                                   "WHERE NOME LIKE :WordSearch ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant resultado;
    F_PesquisaGlobal->Open(resultado);
    // A null result means that nothing was chosen; the bank already in the field is kept.
    if (resultado.isNull()) return;
    CurrencyEdit1->SetValue(resultado.toDouble());
    CurrencyEdit1Exit();
}

// Goes from the cheap checks to the print, returning at the first refusal. The old selection is
// dropped before anything is tested, so a refusal over the slip number leaves selection 0 empty.
// The bank's routine is looked up last, once the numbers, the notes and the bank are settled.
void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick() {
    // 1. A new selection.
    clausula_in.clear();
    LimpaClausulaIn(0);
    // The selection stands on its own (committed at once): a refusal or a stopped print holds no
    // transaction; the bank's routine commits its own writes.
    Data_Base().CommitAtOnce();
    // 2.-4. The first slip number.
    const double primeiro = boleto_1->Value();
    // Zero is the field's empty state, and also what FormShow leaves there for laser slips.
    if (primeiro == 0) {
        ui::MessageDlg(QStringLiteral("Digite o número do primeiro boleto!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (primeiro != boleto_2->Value()) {
        ui::MessageDlg(QStringLiteral("Número do boleto não confere! Digite novamente!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        // Both fields are cleared, so the number has to be typed twice again instead of only
        // correcting one side.
        boleto_1->SetValue(0);
        boleto_2->SetValue(0);
        if (boleto_1->CanFocus()) boleto_1->SetFocus();
        return;
    }
    const bool frig = RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP");
    // The mask pads short numbers with zeros, so the length differs from 11 only when there are
    // too many digits: 12345 becomes 00000012345 and passes, while 123456789012 keeps its 12
    // digits and is refused. Other business lines skip this test.
    if (frig && rtl::FormatFloat(QStringLiteral("00000000000"), primeiro).size() != 11) {
        ui::MessageDlg(QStringLiteral("Número de Boleto inválido!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 5. The selected notes go under selection 0 (the text list is kept for the layouts that read it);
    // with no bank chosen, their bank is the one whose routine prints.
    std::set<double> bancos;
    int selecionadas = 0;
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
        // The loop moves the grid's cursor through every note and asks at each row whether it is
        // marked, so the notes are stored in the order of the list.
        if (!DBGrid1->SelectedRows.CurrentRowSelected()) continue;
        ++selecionadas;
        const QVariant nota = Q_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        // A note that the list shows twice, for two banks or two situations, is added twice. The
        // slip query tests it with IN, so the repetition does not multiply the slips.
        InsereClausulaIn(0, nota);
        if (!clausula_in.isEmpty()) clausula_in += QLatin1Char(',');
        clausula_in += QString::number(nota.toLongLong());
        bancos.insert(Q_Nota.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    }
    Data_Base().CommitAtOnce();
    if (selecionadas == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (CurrencyEdit1->Value() != 0) {
        // A bank typed in the field takes precedence over the banks of the notes. It also limits
        // the slip query, so selected notes with no title for that bank add no rows.
        banco = CurrencyEdit1->Value();
    } else if (bancos.size() > 1) {
        ui::MessageDlg(QStringLiteral("Informe o banco: as notas selecionadas são de bancos diferentes!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    } else {
        // The set cannot be empty at this point: at least one note was selected, and each selected
        // note added its bank.
        banco = *bancos.begin();
    }
    // 6. The slip data of the selected notes.
    Q_Impressao_Boleto.Close();
    // Always built from the saved text. Appending to the query's current SQL would put a second
    // condition after the ORDER BY on the next print. The saved text is the one chosen when the
    // form was created, so this one query serves invoiced and typed notes alike.
    Q_Impressao_Boleto.SQL().SetText(sql_impressao_boleto +
                                     QStringLiteral("and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM "
                                                    "VELDA.CLAUSULA_IN WHERE CHAVE = 0) ") +
                                     QStringLiteral(" order by titulo_receber.numero_titulo "));
    Q_Impressao_Boleto.ParamByName(QStringLiteral("numero_primeiro_boleto"))->SetAsFloat(primeiro);
    // Receives the field's value, not the bank worked out above: with the field at 0 the condition
    // is off, and the selected notes alone decide which titles come.
    Q_Impressao_Boleto.ParamByName(QStringLiteral("banco"))->SetAsFloat(CurrencyEdit1->Value());
    // Without a base date the parameter is set to null explicitly, so that no date from an earlier
    // print stays in it.
    if (DataBase->Date().isValid())
        Q_Impressao_Boleto.ParamByName(QStringLiteral("data_base"))->SetAsDateTime(QDateTime(DataBase->Date(), QTime()));
    else
        Q_Impressao_Boleto.ParamByName(QStringLiteral("data_base"))->Clear();
    // 7. The bank's routine.
    const QString rotina = BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("PROCEDURE_IMPRIME_BOLETO"),
                                           QStringLiteral("CODIGO_BANCO"), banco)
                               .toString();
    TImpressaoBoleto imprime = nullptr;
    try {
        // The name stored in the bank's record is resolved at run time. Only a failure to load it
        // is turned into a message here; any other exception goes on to the caller.
        imprime = BuscaImpressao<TImpressaoBoleto>(rotina);
    } catch (const ErroCarregandoDll&) {
        ui::MessageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"),
                       QStringLiteral("Erro na impressão"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // The routine takes the addresses of pointers, hence the two local variables. The query is
    // handed over with its text and parameters set but not open.
    data::Query* dados = &Q_Impressao_Boleto;
    textprint::TRDprint* impressora = RDprint;
    imprime(&dados, &impressora);
    // 8. The titles' new situations.
    Q_Nota.Close();
    Q_Nota.Open();
}

// The callback runs before VerificaFaixaNossoNumero returns, so capturing the locals by reference
// holds. The modal form keeps the caller waiting until the user closes it; only then does the
// answer come back.
bool TF_Nota_Faturada_Detalhe_Impressao::AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente) {
    try {
        bool acabou = false;
        VerificaFaixaNossoNumero(CodigoBanco, SeqContaCorrente, acabou, [&](const QStringList& l) {
            auto* mensagem = new TF_MensagemNossoNumero(this);
            mensagem->SeqNumeroConta = SeqContaCorrente;
            // Makes three lines out of the six entries: the warning, then the label with the
            // current number and the limit on one line, then the advice to contact the bank. Entry
            // 4 is the blank spacer and is left out.
            mensagem->lblMensagem->SetCaption(l[0] + QStringLiteral("\r\n") + l[1] + l[2] + l[3] + QStringLiteral("\r\n") + l[5]);
            mensagem->ShowModal();
            mensagem->Free();
        });
        return acabou;
    } catch (...) {
        // The check only warns: whatever fails inside it leaves the range as not exhausted.
        return false;
    }
}
