/*
 * Turns calls of the remote methods and their answers into compact JSON and back, for both the
 * calling and the answering side. One constant table gives the parameters and result kind of each
 * method, and the encoders and decoders are driven by it, so values travel by position and
 * parameter names are never sent. A call passes through QvnpEncodeRequest and QvnpDecodeRequest,
 * and its result returns through QvnpEncodeAnswer or QvnpEncodeError to QvnpDecodeAnswer. Single
 * values share encodeValue and decodeValue, while datasets are handled in the answer functions
 * themselves. Encoding converts whatever the QVariant holds; decoding is strict and throws
 * Exception on a wrong shape or kind.
 */
#include "core/qvnp_file_server_wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"

namespace {

// The closing slash matters to both users: one appends the method name directly, the other cuts
// this prefix off and must be left with the bare name.
const QString kMethodsPath = QStringLiteral("/datasnap/rest/TdmQvnp_FileServerMethods/");
constexpr auto S = TQvnpKind::String;
constexpr auto I = TQvnpKind::Integer;
constexpr auto B = TQvnpKind::Boolean;
constexpr auto T = TQvnpKind::Stream;
constexpr auto D = TQvnpKind::DataSet;
constexpr auto O = TQvnpKind::Object;
constexpr auto N = TQvnpKind::None;

// The key secret of the benchmark database and the user's four data
// restrictions, which most list methods take first.
std::vector<TQvnpParamInfo> restricted(std::vector<TQvnpParamInfo> more = {})
{
    std::vector<TQvnpParamInfo> params = {
        {"sMarbelKeySecret", S}, {"sTenantId", S}, {"sOrganizationId", S}, {"sBranchId", S}, {"sIndUserId", S}};
    // The extra parameters go behind the five common ones, since position is all the wire knows:
    // in GetListOfCropExpenses bDirectExpense is the sixth value, at index 5.
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

// The common start of the report option methods; the Put methods add their tsOptionStream behind
// it as the sixth value. It differs from restricted() in the fourth and fifth place, so the two
// are not interchangeable.
std::vector<TQvnpParamInfo> optionSet(std::vector<TQvnpParamInfo> more = {})
{
    std::vector<TQvnpParamInfo> params = {
        {"sMarbelKeySecret", S}, {"sTenantId", S}, {"sOrganizationId", S}, {"sTenantUserId", S}, {"sReportDesc", S}};
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

// Each row holds the method name, the parameters in wire order and the result kind. Changing the
// order or a kind in a row changes the wire format, so both sides must have the same row. The
// parameter names serve only error messages.
std::vector<TQvnpMethodInfo> buildTable()
{
    return {
        // The server module's events and its data connection's error
        // handler, whose var exception comes back as the result.
        {"DSServerModuleCreate", {{"Sender", O}}, N},
        {"DSServerModuleDestroy", {{"Sender", O}}, N},
        {"fdMarbelConnectionError", {{"ASender", O}, {"AInitiator", O}, {"AException", O}}, O},
        {"EchoString", {{"Value", S}}, S},
        {"ReverseString", {{"Value", S}}, S},
        {"GetVersionInfo", {}, S},
        {"TestConnectToDb", {{"sSecret", S}, {"bLogActivity", B}}, B},
        {"TestConnectToShardDb", {{"sSecret", S}, {"bLogActivity", B}}, B},
        {"TestConnectToMarbelDb", {{"sSecret", S}, {"bLogActivity", B}}, B},
        {"GetUserFolderLinderoPath", {}, S},
        {"GetUserFolderQvnPath", {}, S},
        {"GetUserFolderHostName", {{"StorageAcctName", S}}, S},
        {"GetUserFolderUserName", {{"StorageAcctName", S}}, S},
        {"GetUserFolderPassword", {{"StorageAcctKeySecret", S}}, S},
        {"GetQvnControlTicketData", {{"sTicketId", S}}, D},
        {"GetUserPermissions", {{"sShardSecret", S}, {"sTenantUserId", S}}, D},
        {"GetListOfBranchNames", {{"sShardSecret", S}, {"sOrganizationId", S}}, D},
        {"GetListOfOrgNames", {{"sShardSecret", S}, {"sTenantId", S}}, D},
        {"GetListOfOrgUsers", {{"sShardSecret", S}, {"sTenantId", S}, {"sOrganizationId", S}, {"sBranchId", S}}, D},
        {"GetOrganizationData", {{"sShardSecret", S}, {"sOrganizationId", S}}, D},
        {"GetUserData", {{"sShardSecret", S}, {"sUserId", S}}, D},
        {"GetUserLogoStream", {{"sStorageAcctName", S}, {"sStorageAcctKeySecret", S}, {"sAzureBlobLogoName", S}}, T},
        {"SetControlTicketQvnStatusCode", {{"sTicketId", S}, {"iStatusCode", I}, {"sDescription", S}}, S},
        {"StartWhereWithTenantOrgIds",
         {{"sTenantId", S}, {"sOrganizationId", S}, {"sBranchId", S}, {"sIndUserId", S}, {"sMainTable", S}},
         S},
        {"GetDistinctAnalysisType", restricted(), D},
        {"GetReportOptYears", restricted({{"sSetOfTypeOfData", S}}), D},
        {"GetStateCountyList", restricted(), D},
        {"GetListOfAnalysts", restricted(), D},
        {"GetCostMarketCountForCnI", restricted({{"iCostMarketValue", I}, {"iYear", I}}), D},
        {"GetReportOptionGroups", restricted(), D},
        {"GetListOfBranchGuids", restricted(), D},
        {"GetListOfIncomeItems", restricted(), D},
        {"GetListOfExpenseItems", restricted(), D},
        {"GetListOfCropEnterprises", restricted(), D},
        {"GetListOfPreviousCrops", restricted(), D},
        {"GetListOfCropExpenses", restricted({{"bDirectExpense", B}}), D},
        {"GetListOfLvstEnterprises", restricted(), D},
        {"GetListOfLvstwithGender", restricted(), D},
        {"GetListOfLvstWithShare", restricted(), D},
        {"GetListOfLvstExpenses", restricted({{"bDirectExpense", B}}), D},
        {"GetListOfLvstFeeds", restricted(), D},
        {"GetListOfVaddEnterprises", restricted(), D},
        {"GetListOfVaddExpenses", restricted({{"bDirectExpense", B}}), D},
        {"GetListOfMktChEnterprises", restricted(), D},
        {"GetListOfMktChExpenses", restricted({{"bDirectExpense", B}}), D},
        {"GetRepControlOpts", {{"sMarbelKeySecret", S}, {"sTenantId", S}, {"sOrganizationId", S}}, D},
        {"PutRepControlOpts",
         {{"sMarbelKeySecret", S}, {"sTenantId", S}, {"sOrganizationId", S}, {"tsOptionStream", T}},
         S},
        {"GetRankRepOptions", optionSet(), D},
        {"PutRankRepOptions", optionSet({{"tsOptionStream", T}}), S},
        {"GetSummRepOptions", optionSet(), D},
        {"PutSummRepOptions", optionSet({{"tsOptionStream", T}}), S},
        {"GetErrorChkOptions", optionSet(), D},
        {"PutErrorChkOptions", optionSet({{"tsOptionStream", T}}), S},
        {"CalculateQvnFarmSummaryReport",
         {{"sMarbelKeySecret", S},
          {"iColumnCodeUsed", I},
          {"bUseNetList", B},
          {"tsrmSortByItems", T},
          {"tsrmUsedNetList", T},
          {"tsrmReportTables", T},
          {"tsrmReportDef", T},
          {"tsrmReportData", T}},
         T},
        {"CalculateQvnStressReportData",
         {{"sMarbelKeySecret", S},
          {"bUseNetList", B},
          {"bThisIsACNIReport", B},
          {"iCnI_MarketOrCost", I},
          {"tsrmUsedNetList", T},
          {"tsrmReportTables", T},
          {"tsrmFarmerDef", T},
          {"tsrmReportData", T}},
         D},
        {"GetGenericCDSasDataSet", {{"sMarbelKeySecret", S}, {"sSqlStatement", S}}, D},
        {"QvnPlusGetTenantUpdateList", {{"AuthHeader", S}, {"AuthSignature", S}}, D},
        {"UpdateQvnPlusHdbMainData", {{"sTenantKeyPrefix", S}, {"sTenantId", S}}, I},
        {"CreateDatabaseView", {{"sMarbelKeySecret", S}, {"sViewName", S}, {"sSqlStatement", S}}, B},
        {"DropDatabaseView", {{"sMarbelKeySecret", S}, {"sViewName", S}}, B},
    };
}

// Does not check that the value fits the kind: QVariant converts it, so the text "abc" given for
// an Integer would go out as 0. Callers must therefore pass the C++ type that belongs to the kind.
QJsonValue encodeValue(TQvnpKind kind, const QVariant& value)
{
    switch (kind) {
    case TQvnpKind::String:
        return value.toString();
    case TQvnpKind::Integer:
        return value.toInt();
    case TQvnpKind::Boolean:
        return value.toBool();
    case TQvnpKind::Stream:
        // Base64 is plain ASCII, so the Latin-1 conversion loses nothing; an empty stream becomes
        // an empty text, not null.
        return QString::fromLatin1(value.toByteArray().toBase64());
    case TQvnpKind::Object:
        // An invalid QVariant becomes JSON null here, which is how a missing object travels.
        return QJsonValue::fromVariant(value);
    // None and DataSet end here. No parameter in the table has these kinds, and QvnpEncodeAnswer
    // deals with both before it would call this function.
    default:
        return QJsonValue::Null;
    }
}

// Raises for a JSON value that is not of the kind; `what` names it.
QVariant decodeValue(TQvnpKind kind, const QJsonValue& value, const QString& what)
{
    // Throws, so the line after each check runs only for a value of the right kind.
    const auto refuse = [&what] { throw Exception(QStringLiteral("%1 is not of the expected kind").arg(what)); };
    switch (kind) {
    case TQvnpKind::String:
        if (!value.isString())
            refuse();
        return value.toString();
    case TQvnpKind::Integer:
        // JSON has only one number type, and toInt() gives 0 for a fraction or a number beyond
        // int. Comparing back finds both: 2.5 and 3000000000 each give 0 and are refused, while
        // 7.0 gives 7 and passes.
        if (!value.isDouble() || value.toDouble() != double(value.toInt()))
            refuse();
        return value.toInt();
    case TQvnpKind::Boolean:
        if (!value.isBool())
            refuse();
        return value.toBool();
    case TQvnpKind::Stream: {
        if (!value.isString())
            refuse();
        // The strict option makes a stray character fail the whole value; the default decoding
        // would skip it and deliver altered bytes. An empty text is valid and gives an empty
        // stream.
        const auto decoded =
            QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            refuse();
        return *decoded;
    }
    case TQvnpKind::Object:
        // Any JSON value is some object's form; null is no object.
        return QVariant::fromValue(value);
    default:
        return QVariant();
    }
}

QJsonObject parseObject(const QByteArray& body, const QString& what)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Valid JSON is not enough: an array such as [1] parses without error but is refused here, as
    // is an empty body. The text in `what` follows "The ", so it is passed without an article.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(QStringLiteral("The %1 is not a JSON object").arg(what));
    return document.object();
}

} // namespace

// These are defined here because the header only forward-declares TClientDataSet, and the
// unique_ptr member needs the complete type to delete it. The declared move operations leave the
// answer movable but not copyable.
TQvnpAnswer::TQvnpAnswer() = default;
TQvnpAnswer::~TQvnpAnswer() = default;
TQvnpAnswer::TQvnpAnswer(TQvnpAnswer&&) noexcept = default;
TQvnpAnswer& TQvnpAnswer::operator=(TQvnpAnswer&&) noexcept = default;

const std::vector<TQvnpMethodInfo>& QvnpMethodTable()
{
    // Built on the first call and not changed afterwards, so the pointers FindQvnpMethod hands out
    // stay valid for as long as the program runs its normal course.
    static const std::vector<TQvnpMethodInfo> table = buildTable();
    return table;
}

const TQvnpMethodInfo* FindQvnpMethod(const QString& name)
{
    // Compares with case: "echostring" does not find EchoString.
    for (const TQvnpMethodInfo& method : QvnpMethodTable()) {
        if (name == QLatin1String(method.Name))
            return &method;
    }
    return nullptr;
}

QString QvnpMethodPath(const QString& method)
{
    return kMethodsPath + method;
}

// The name is not looked up in the table, so a caller still has to pass it to FindQvnpMethod and
// handle nullptr. A path that ends right after the prefix gives an empty text too.
QString QvnpMethodFromPath(const QString& path)
{
    if (!path.startsWith(kMethodsPath))
        return QString();
    const QString method = path.mid(kMethodsPath.size());
    // What follows the prefix must be one plain segment: ".../EchoString" gives "EchoString", but
    // ".../EchoString/abc" and ".../EchoString?x=1" give an empty text.
    return method.contains(QLatin1Char('/')) || method.contains(QLatin1Char('?')) ? QString() : method;
}

QByteArray QvnpEncodeRequest(const TQvnpRequest& request)
{
    const TQvnpMethodInfo* method = FindQvnpMethod(request.Method);
    // The null test must come first, as the count is read through the pointer. With the count
    // proved equal, the loop below can index Args by parameter position.
    if (!method || method->Params.size() != size_t(request.Args.size()))
        throw Exception(QStringLiteral("No call of the remote method %1 with %2 arguments")
                            .arg(request.Method)
                            .arg(request.Args.size()));
    QJsonArray params;
    for (size_t i = 0; i < method->Params.size(); ++i)
        params.append(encodeValue(method->Params[i].Kind, request.Args[int(i)]));
    return QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), params}}).toJson(QJsonDocument::Compact);
}

TQvnpRequest QvnpDecodeRequest(const TQvnpMethodInfo& method, const QByteArray& body)
{
    const QJsonValue params = parseObject(body, QStringLiteral("call")).value(QStringLiteral("_parameters"));
    const QJsonArray values = params.toArray();
    // The isArray() test is needed besides the count: for GetVersionInfo, which takes no
    // parameters, a body of {} would give an empty array whose size 0 matches. A missing
    // "_parameters" is thus refused for every method.
    if (!params.isArray() || size_t(values.size()) != method.Params.size())
        throw Exception(
            QStringLiteral("%1 takes %2 parameters").arg(QLatin1String(method.Name)).arg(method.Params.size()));
    TQvnpRequest request{QLatin1String(method.Name), {}};
    // Stops at the first value of the wrong kind, with the parameter's name in the message, so a
    // request is returned only when all its arguments were decoded.
    for (size_t i = 0; i < method.Params.size(); ++i)
        request.Args << decodeValue(method.Params[i].Kind, values[int(i)],
                                    QStringLiteral("Parameter %1").arg(QLatin1String(method.Params[i].Name)));
    return request;
}

QByteArray QvnpEncodeAnswer(const TQvnpMethodInfo& method, const TQvnpAnswer& answer)
{
    if (method.Result == TQvnpKind::None)
        return QJsonDocument(QJsonObject{{QStringLiteral("result"), QJsonArray()}}).toJson(QJsonDocument::Compact);
    QJsonValue result;
    // A null pointer means the method answered no dataset and is sent as null; a dataset without
    // rows is still sent as an object. For this kind answer.Value is not looked at.
    if (method.Result == TQvnpKind::DataSet)
        result = answer.DataSet ? QJsonValue(answer.DataSet->JsonData()) : QJsonValue(QJsonValue::Null);
    else
        result = encodeValue(method.Result, answer.Value);
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), QJsonArray{result}}}).toJson(QJsonDocument::Compact);
}

QByteArray QvnpEncodeError(const QString& message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), message}}).toJson(QJsonDocument::Compact);
}

// Looks only for the key at the top level, so an "error" inside the result does not count. A body
// that is not JSON gives false, and it is left to QvnpDecodeAnswer to refuse it.
bool QvnpIsErrorAnswer(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() && document.object().contains(QStringLiteral("error"));
}

TQvnpAnswer QvnpDecodeAnswer(const TQvnpMethodInfo& method, const QByteArray& body)
{
    const QString what = QStringLiteral("answer of %1").arg(QLatin1String(method.Name));
    const QJsonObject object = parseObject(body, what);
    // Tested before the result, so an answer holding both keys counts as an error and its result
    // is never read.
    if (object.contains(QStringLiteral("error")))
        throw Exception(object.value(QStringLiteral("error")).toString());
    const QJsonValue resultValue = object.value(QStringLiteral("result"));
    const QJsonArray result = resultValue.toArray();
    if (method.Result == TQvnpKind::None) {
        // The array itself must be there: {"result": []} is accepted, while {} is refused although
        // toArray() gives an empty array for it as well.
        if (!resultValue.isArray() || !result.isEmpty())
            throw Exception(QStringLiteral("The %1 is no answer of a method without result").arg(what));
        return TQvnpAnswer();
    }
    // This also catches a missing "result" or one that is no array, because toArray() then gives
    // an empty array of size 0.
    if (result.size() != 1)
        throw Exception(QStringLiteral("The %1 holds no result").arg(what));
    TQvnpAnswer answer;
    if (method.Result == TQvnpKind::DataSet) {
        // Null leaves DataSet as nullptr, so callers must test the pointer before using it.
        if (result[0].isNull())
            return answer;
        if (!result[0].isObject())
            throw Exception(QStringLiteral("The %1 holds no dataset").arg(what));
        answer.DataSet = std::make_unique<TClientDataSet>(QLatin1String(method.Name));
        // Change logging is turned off before the rows go in, so that received data does not count
        // as the user's edits.
        answer.DataSet->SetLogChanges(false);
        answer.DataSet->SetJsonData(result[0].toObject());
        // Loading comes first, so that callers start reading at the first row.
        answer.DataSet->First();
    } else {
        // Gives messages such as "The answer of EchoString is not of the expected kind".
        answer.Value = decodeValue(method.Result, result[0], QStringLiteral("The %1").arg(what));
    }
    return answer;
}
