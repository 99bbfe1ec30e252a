#include "printing/notes/outgoing/U_ImpressaoNotaSaidaSilvatro.h"

#include <vector>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp17;

namespace {

const char* const kMarca = "/*PRG #6467*/";
const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");

// 16 line units from line 21 on the first sheet; a further sheet brings the amount forward on 22 and holds
// 15 from 23. The observations close the last sheet from line 34 to 38; a carried sheet keeps the blank
// line and the carry line below its rows.
formulario::RegraContinua Corpo() {
    formulario::RegraContinua r{16, 15, 21, 23, 37};
    r.blocoPrimeira = 34;
    r.blocoUltima = 38;
    r.linhasTransporte = 2;
    return r;
}

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
QString Direita(const QString& mascara, double valor, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

// The issuing firm's texts the installation keeps: its registration (line 40) and the place where empty
// packages are returned.
QString Registro() {
    return LeConfiguracaoInstalacao("CORVANA_SILVATRO_REGISTRO", QStringLiteral("Silvatro"), QStringLiteral("Registro"));
}
QString Declaracao() {
    return QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
           QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
           QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
           LeConfiguracaoInstalacao("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM", QStringLiteral("Silvatro"),
                                    QStringLiteral("LocalDevolucaoEmbalagem"));
}

const char* const kSelect[] = {
    "SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA,",
    "       N.NOTA_SAIDA, N.SITUACAO,",
    "       P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.OBSERVACAO_NOTA,",
    "       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.FRETE,",
    "       N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.PESO_BRUTO, N.PESO_LIQUIDO,",
    "       DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
    "       (CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.ENDERECO || ' ' || C.NUMERO",
    "             ELSE PR.NOME || '-' || PR.ENDERECO END) ENDERECO_CLIENTE,",
    "       (CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.BAIRRO ELSE ' ' END) BAIRRO_CLIENTE,",
    "       C.CGC CGC_CLIENTE, C.TIPO_PESSOA,",
    "       (CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.INSCRICAO_ESTADUAL ELSE PR.INSCRICAO_ESTADUAL END)"
    " INSCRICAO_ESTADUAL_CLIENTE,",
    "       (CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CIDADE ELSE PR.CIDADE END) CIDADE_CLIENTE,",
    "       (CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CEP ELSE PR.CEP END) CEP_CLIENTE,",
    "       (CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.UF ELSE PR.UF END) UF_CLIENTE,",
    "       T.SEQUENCIAL_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA,",
    "       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA,",
    "       (CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) || ' - ' ||",
    "       NVL(R.NOME_MOTORISTA, F.NOME) TRANSPORTATORA_E_MOTORISTA,",
    "       R.PLACA_VEICULO,",
    "       VELDA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
    "       VELDA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
    "       VELDA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
    "       VELDA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS",
    "FROM VELDA_MAT.NOTA_SAIDA N,",
    "     VELDA_FIN.CLIENTE C,",
    "     VELDA_AGR.PROPRIEDADE_RURAL PR,",
    "     VELDA_VEN.TRANSPORTADORA T,",
    "     VELDA_VEN.PEDIDO P,",
    "     VELDA_VEN.ROMANEIO R",
    "   , VELDA_RH.FUNCIONARIO F",
    "WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
    "  AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
    // A note prints once, whatever the number of its goods or export items on the loading list.
    "  AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_ROMANEIO I",
    "               WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    "                 AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
    "                 AND I.TIPO_ITEM IN ('GE','EX'))",
    "  AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
    "  AND T.SEQUENCIAL_TRANSPORTADORA (+) = P.SEQUENCIAL_TRANSPORTADORA",
    "  AND PR.ID_PROPRIEDADE_RURAL (+) = N.ID_PROPRIEDADE_RURAL",
    "  AND F.CODIGO_FUNCIONARIO (+) = R.CODIGO_MOTORISTA",
};

void AbreNotas(TF_Nota_Faturada& f) {
    data::Query& q = f.Q_Imprime_Nota;
    q.Close();
    q.SQL().Clear();
    for (const char* linha : kSelect) q.SQL().Add(QString::fromUtf8(linha));
    saida::FiltraClausulaIn(q, f.clausula_in, QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA"), QStringLiteral(" ORDER BY N.NOTA_SAIDA"));
    q.Open();
}

class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, formulario::TFormularioNota& p) : f_(f), p_(p) {}
    void Nota();

  private:
    void Texto(int linha, int coluna, const char* campo, const QString& mascara = QString(), textprint::TFonte estilo = {}) {
        const QString s = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    bool Numera();
    bool sorteado_ = false;
    void Cabecalho();
    void Pedido();
    void Asteriscos();
    void Faturas(double chave);
    std::vector<formulario::LinhaContinua> Itens(double chave);
    std::vector<formulario::LinhaContinua> Observacoes(double chave);
    void Totais();
    void DadosAdicionais();
    void Grava(bool atualizaNota);

    TF_Nota_Faturada& f_;
    formulario::TFormularioNota& p_;
    QString documento_;
};

// The number when the system numbers the forms: a note printed before keeps its own; any other draws the
// next one under the lock in a transaction that its write ends. True when the number was drawn.
bool Impressao::Numera() {
    if (f_.controla_formulario != 0) return false;
    const data::Query& n = f_.Q_Imprime_Nota;
    if (Coluna(n, "SITUACAO") == QLatin1String("I")) {
        f_.numero_nota_inicial = Numero(n, "NOTA_SAIDA");
        return false;
    }
    data::Database& db = Data_Base();
    if (!db.InTransaction()) db.StartTransaction();
    double numero = formulario::ProximoNumeroFormulario(db, Numero(n, "CODIGO_EMPRESA"), kMarca);
    // A number whose last six digits are all zero would print as 000000 on the form.
    const QString digitos = QString::number(qlonglong(numero));
    if (digitos.size() > 6 && digitos.right(6) == QLatin1String("000000")) numero += 1;
    f_.numero_nota_inicial = numero;
    return true;
}

void Impressao::Cabecalho() {
    p_.Imp(2, 63, QStringLiteral("XX"));
    Texto(7, 2, "DESCRICAO_NATUREZA_OPERACAO");
    Texto(7, 34, "CODIGO_NATUREZA_OPERACAO");
    Texto(10, 2, "RAZAO_SOCIAL_CLIENTE");
    p_.Imp(10, 64, documento_);
    Texto(10, 87, "DATA_EMISSAO", kData);
    Texto(12, 2, "ENDERECO_CLIENTE");
    Texto(12, 48, "BAIRRO_CLIENTE");
    Texto(12, 73, "CEP_CLIENTE");
    const QString saida = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QStringLiteral("DATA_SAIDA"))->Value(), kData);
    if (!saida.isEmpty()) p_.Imp(12, 87, saida.left(10));
    Texto(14, 2, "CIDADE_CLIENTE");
    Texto(14, 60, "UF_CLIENTE");
    Texto(14, 64, "INSCRICAO_ESTADUAL_CLIENTE");
}

// The order number and the registration, on every sheet.
void Impressao::Pedido() {
    p_.Imp(39, 8, QStringLiteral("Nr. Pedido: ") + Coluna(f_.Q_Imprime_Nota, "NUMERO_PEDIDO"));
    const QString registro = Registro();
    if (!registro.isEmpty()) p_.Imp(40, 78, registro);
}

void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int quantos) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    for (int linha : {42, 44})
        for (int coluna : {8, 24, 50, 70, 82}) a(linha, coluna, 6);
    a(47, 4, 16);
    a(47, 58, 2);
    a(47, 60, 8);
    a(47, 75, 3);
    a(49, 4, 16);
    a(49, 48, 16);
    a(49, 71, 3);
    a(49, 75, 9);
    a(51, 10, 3);
    a(51, 20, 5);
    a(51, 72, 7);
    a(51, 85, 7);
}

// Four receivables in the box of lines 17-18, converted by their index: "Real" keeps them as stored, any
// other index multiplies them by its value on the issue date (as stored when there is no index).
void Impressao::Faturas(double chave) {
    double fator = 1;
    {
        data::Query q(&Data_Base());
        for (const char* l : {"SELECT /*PRG #6467*/ velda_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,",
                              "       i.descricao", "  FROM velda_fin.titulo_receber t,", "       velda_mat.nota_saida n,",
                              "       velda_ven.pedido p,", "       velda_fin.indice i,",
                              "       velda_fin.relacionamento_titulo_receber r",
                              " WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber",
                              "   AND r.sequencial_pedido         = p.sequencial_pedido",
                              "   AND p.sequencial_pedido         = n.sequencial_pedido",
                              "   AND t.codigo_indice             = i.codigo_indice",
                              "   AND n.sequencial_nota_saida     = :p_sequencial_nota_saida"})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("p_sequencial_nota_saida"))->SetAsFloat(chave);
        q.ParamByName(QStringLiteral("p_data_base"))
            ->SetAsDateTime(f_.Q_Imprime_Nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        q.Open();
        if (!q.Eof() && Coluna(q, "descricao").toUpper() != QLatin1String("REAL")) fator = Numero(q, "valor_indice");
    }
    data::Query& t = f_.Q_TituloNota;
    t.Close();
    t.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    t.Open();
    struct Lugar {
        int linha, numero, vencimento, valor, largura;
    };
    const Lugar lugares[] = {{17, 2, 17, 31, 15}, {18, 2, 17, 31, 15}, {17, 50, 65, 78, 21}, {18, 50, 65, 78, 21}};
    for (const Lugar& l : lugares) {
        if (t.Eof()) break;
        // A drawn number shows the receivable as the note's write will number it.
        const QString numero = Coluna(t, "NUMERO_TITULO");
        p_.Imp(l.linha, l.numero, sorteado_ ? formulario::NumeroTituloFormulario(f_.numero_nota_inicial, numero) : numero);
        p_.Imp(l.linha, l.vencimento, Coluna(t, "VENCIMENTO"));
        p_.Imp(l.linha, l.valor, Direita(kValor, Numero(t, "VALOR_PARCELA") * fator, l.largura));
        t.Next();
    }
    t.Close();
}

std::vector<formulario::LinhaContinua> Impressao::Itens(double chave) {
    using formulario::TFormularioNota;
    std::vector<formulario::LinhaContinua> corpo;
    data::Query& i = f_.Q_Item_Pedido;
    i.Close();
    i.ParamByName(QStringLiteral("seq_nota"))->SetAsFloat(chave);
    i.Open();
    for (; !i.Eof(); i.Next()) {
        // A row without a product counts on the sheet but prints nothing.
        if (Numero(i, "ID_ITEM_SAIDA_PRODUTO") == 0) {
            corpo.push_back({1, 0, 0, {}});
            continue;
        }
        const QString aliquota = Nulo(i, "ALIQUOTA_ICMS") ? rtl::FormatFloat(QStringLiteral("##%"), 0)
                                                          : rtl::FormatFloat(QStringLiteral("0%"), Numero(i, "ALIQUOTA_ICMS"));
        const std::vector<std::pair<int, QString>> c = {
            {2, Coluna(i, "CODIGO_PRODUTO")},
            {48, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")},
            {52, Coluna(i, "CODIGO_UNIDADE_MEDIDA")},
            {55, Direita(QStringLiteral(",0.00"), Numero(i, "QUANTIDADE"), 6)},
            {65, Direita(QStringLiteral("#,##0.000000"), Numero(i, "VALOR_UNITARIO"), 12)},
            {79, Direita(QStringLiteral("##,###,##0.00#"), Numero(i, "VALOR_TOTAL_PRODUTO"), 14)},
            {92, AlinhaDireita(aliquota, 5)},
        };
        const QString nome = Coluna(i, "NOME_PRODUTO").left(25) + QLatin1Char('/') + Coluna(i, "NOME_LINHA").left(20);
        const QString observacao = Coluna(i, "OBSERVACAO_PRODUTO");
        const int linhas = Nulo(i, "OBSERVACAO_PRODUTO") ? 1 : observacao.size() <= 55 ? 2 : 3;
        corpo.push_back({linhas, linhas, Numero(i, "VALOR_TOTAL_PRODUTO"), [c, nome, observacao, linhas](TFormularioNota& p, int l) {
                             for (const auto& [coluna, s] : c)
                                 if (!s.trimmed().isEmpty()) p.Imp(l, coluna, s);
                             p.Imp(l, 8, nome, comp17);
                             if (linhas >= 2) p.Imp(l + 1, 7, observacao.left(55), comp17);
                             if (linhas == 3) p.Imp(l + 2, 7, observacao.mid(55, 120), comp17);
                         }});
    }
    return corpo;
}

std::vector<formulario::LinhaContinua> Impressao::Observacoes(double chave) {
    using formulario::TFormularioNota;
    std::vector<formulario::LinhaContinua> bloco;
    data::Query& o = f_.Q_Obs_Silvatro;
    o.Close();
    o.ParamByName(QStringLiteral("seq_nota"))->SetAsFloat(chave);
    o.Open();
    for (; !o.Eof(); o.Next()) {
        const QString texto = TextoEmUmaLinha(Coluna(o, "OBSERVACAO"));
        bloco.push_back({1, 1, 0, [texto](TFormularioNota& p, int l) { p.Imp(l, 2, texto); }});
    }
    return bloco;
}

void Impressao::Totais() {
    const data::Query& n = f_.Q_Imprime_Nota;
    const auto valor = [this, &n](int linha, int coluna, const char* campo) {
        p_.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    Pedido();
    valor(42, 3, "BASE_ICMS");
    valor(42, 22, "IMPOSTO_ICMS");
    p_.Imp(42, 50, QStringLiteral("0,00"));
    p_.Imp(42, 70, QStringLiteral("0,00"));
    valor(42, 82, "TOTAL_PRODUTOS");
    valor(44, 3, "FRETE");
    for (int coluna : {22, 50, 70}) p_.Imp(44, coluna, QStringLiteral("0,00"));
    valor(44, 82, "VALOR_TOTAL");
    Texto(47, 4, "TRANSPORTATORA_E_MOTORISTA", QString(), comp17);
    Texto(47, 58, "TIPO_FRETE");
    Texto(47, 60, "PLACA_VEICULO");
    // The carrier's document: its entity's by the entity's kind, else the stored one as a company's.
    documento_.clear();
    if (!Nulo(n, "SEQUENCIAL_TRANSPORTADORA")) {
        data::Query q(&Data_Base());
        for (const char* l : {" SELECT /*PRG #6467*/ E.TIPO_ENTIDADE, E.CPF_CNPJ ", " FROM VELDA_VEN.ENTIDADE E, ",
                              " VELDA_VEN.TRANSPORTADORA T ", " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP ",
                              " AND E.ID_ENTIDADE = T.ID_ENTIDADE "})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSP"))->SetAsFloat(Numero(n, "SEQUENCIAL_TRANSPORTADORA"));
        q.Open();
        if (!q.Eof())
            documento_ = formulario::MascaraDocumento(
                Coluna(q, "TIPO_ENTIDADE") == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F"), Coluna(q, "CPF_CNPJ"));
    }
    if (documento_.isEmpty()) documento_ = formulario::MascaraDocumento(QStringLiteral("J"), Coluna(n, "CGC_TRANSPORTADORA"));
    p_.Imp(47, 75, documento_);
    Texto(49, 4, "ENDERECO_TRANSPORTADORA");
    Texto(49, 48, "CIDADE_TRANSPORTADORA");
    Texto(49, 71, "UF_TRANSPORTADORA");
    Texto(49, 75, "INSCRICAO_ESTADUAL_TRANSP");
    Texto(51, 10, "QUANTIDADE_VOLUMES");
    Texto(51, 20, "ESPECIE_VOLUMES");
    p_.Imp(51, 72, Direita(QStringLiteral("#,##0.000"), Numero(n, "PESO_BRUTO"), 9));
    p_.Imp(51, 85, Direita(QStringLiteral("#,##0.000"), Numero(n, "PESO_LIQUIDO"), 9));
}

void Impressao::DadosAdicionais() {
    // The declaration is cut by position into slices of 60 on lines 53 to 59; line 54 also carries the
    // order's observation.
    const QString declaracao = Declaracao();
    for (int k = 0; k < 7; ++k) {
        const QString fatia = LimpaCaracteresEspeciais(declaracao.mid(k * 60, k == 6 ? 40 : 60));
        if (!fatia.isEmpty()) p_.Imp(53 + k, 2, fatia, comp17);
    }
    const QString observacao = TextoEmUmaLinha(Coluna(f_.Q_Imprime_Nota, "OBSERVACAO_NOTA"));
    if (!observacao.isEmpty()) p_.Imp(54, 10, observacao);
}

// The note's writes once it is printed: the number under the lock (Q_Atualiza_Nota), then the note
// marked printed (with the series and the typed number when the user typed it) and every product
// current-account row of its order lots stamped with the number. A preview writes nothing.
void Impressao::Grava(bool atualizaNota) {
    data::Query& n = f_.Q_Imprime_Nota;
    data::Database& db = Data_Base();
    if (p_.Impressora().OpcoesPreview.Preview) {
        // Nothing of a preview is written: the number's transaction ends, releasing the lock.
        if (atualizaNota && db.InTransaction()) db.Rollback();
        return;
    }
    if (atualizaNota) {
        data::Query& q = f_.Q_Atualiza_Nota;
        q.Close();
        q.ParamByName(QStringLiteral("nota"))->SetAsFloat(f_.numero_nota_inicial);
        q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(Numero(n, "CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Numero(n, "SEQUENCIAL_PEDIDO"));
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
        q.ExecSQL();
    }
    const QString branco(66, QLatin1Char(' '));
    const auto preenche = [](const char* s) { return QString::fromLatin1(s).leftJustified(66, QLatin1Char(' ')); };
    data::Query b(&db);
    if (f_.controla_formulario == 0) {
        for (const char* l : {"BEGIN              ", "UPDATE /*PRG #6467*/ VELDA_MAT.NOTA_SAIDA ", "   SET SITUACAO = 'I' ",
                              " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "})
            b.SQL().Add(QString::fromLatin1(l));
    } else {
        for (const char* l : {"BEGIN                       ", "UPDATE /*PRG #6467*/ VELDA_MAT.NOTA_SAIDA ", "   SET SITUACAO = 'I' ,",
                              "       SERIE = 'U' ,", "       NOTA_SAIDA = :nota_saida ",
                              " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "})
            b.SQL().Add(QString::fromLatin1(l));
    }
    for (const char* l : {"FOR reg IN (                       ", " SELECT /*PRG #6467*/ l.sequencial_conta_corrente",
                          "   FROM velda_ven.item_pedido_lote l, ", "        velda_ven.item_pedido i,      ",
                          "        velda_mat.nota_saida n        ",
                          "  WHERE l.sequencial_item_pedido = i.sequencial_item_pedido ",
                          "    AND i.sequencial_pedido      = n.sequencial_pedido      ",
                          "    AND n.sequencial_nota_saida  = :sequencial_nota_saida  ) LOOP "})
        b.SQL().Add(QString::fromLatin1(l));
    b.SQL().Add(branco);
    for (const char* l : {"    UPDATE /*PRG #6467*/ velda_ven.conta_corrente_produto         ",
                          "       SET documento = :nota_saida                                ",
                          "     WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;  "})
        b.SQL().Add(QString::fromLatin1(l));
    b.SQL().Add(branco);
    for (const char* l : {"END LOOP;", "COMMIT;", "END;"}) b.SQL().Add(preenche(l));
    b.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
    b.ParamByName(QStringLiteral("nota_saida"))->SetAsFloat(f_.numero_nota_inicial);
    b.ExecSQL();
    if (f_.controla_formulario != 0) f_.numero_nota_inicial += 1;
}

void Impressao::Nota() {
    data::Query& n = f_.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    data::Database& db = Data_Base();
    const bool sorteado = sorteado_ = Numera();
    try {
        documento_ = formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
        // The body is planned before anything of the note is placed.
        const std::vector<formulario::LinhaContinua> itens = Itens(chave);
        const std::vector<formulario::LinhaContinua> observacoes = Observacoes(chave);
        const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(itens, int(observacoes.size()), Corpo());

        Cabecalho();
        Faturas(chave);
        formulario::FolhasContinuas folhas;
        folhas.fecha = [this](int, int, double transportado, int ultima) {
            p_.Imp(ultima + 2, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
            Pedido();
            Asteriscos();
        };
        folhas.abre = [this](int, int, double transportado) {
            Cabecalho();
            if (transportado > 0) p_.Imp(22, 1, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
        };
        formulario::ImprimeContinuo(p_, plano, itens, observacoes, folhas);
        Totais();
        DadosAdicionais();
        Grava(sorteado);
    } catch (...) {
        // Nothing of a note that did not print is written, and its number is not taken.
        if (sorteado && db.InTransaction()) db.Rollback();
        throw;
    }
}

}  // namespace

void ImprimeNotaSaidaSilvatro(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;
    layout.componente = formulario::TComponente::RDprint3;
    // 80 columns of the form at 12 characters per inch: its fields run to column 96.
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 96;
    layout.pagina.fonte = textprint::S12cpp;
    layout.portao = formulario::TPortao::SetupUmaVez;
    layout.trabalho = formulario::TTrabalho::PorExecucao;
    layout.numeracao = formulario::TNumeracao::Propria;
    layout.gravacao = formulario::TGravacao::Nenhuma;
    layout.abreNotas = [&f] { AbreNotas(f); };
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { Impressao(f, p).Nota(); });
}
