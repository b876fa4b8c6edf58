// The wire of the web edition's remote file service: which methods the
// program calls, their parameters in the service's order, and how a call
// and its answer travel as JSON over HTTP(S).
//
// A call is a POST to /datasnap/rest/TdmQvnp_FileServerMethods/<Method>
// whose body is {"_parameters": [p1, p2, ...]}: texts as JSON texts,
// integers as numbers, Booleans as true/false, streams in base64, objects
// in their JSON form (null for none).  The answer is {"result": [value]} (a
// dataset in the JSON form of data packets, null for no dataset; a stream in
// base64; for the one method with a var parameter, that parameter's value
// as the method left it), {"result": []} from a method that answers nothing,
// or {"error": "text"} when the method raised.  Parameters go in the body, never in the address,
// so the key secrets they carry stay out of every server and proxy log of
// addresses.
//
//     TQvnpRequest request{u"EchoString"_s, {text}};
//     http.Post(url + QvnpMethodPath(request.Method), QvnpEncodeRequest(request), ...);
//     TQvnpAnswer answer = QvnpDecodeAnswer(*FindQvnpMethod(request.Method), reply.body);
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class TClientDataSet;

// What a parameter or result is on the wire.
enum class TQvnpKind { None, String, Integer, Boolean, Stream, DataSet, Object };

struct TQvnpParamInfo
{
    const char* Name; // as the remote class names it
    TQvnpKind Kind;
};

struct TQvnpMethodInfo
{
    const char* Name;
    std::vector<TQvnpParamInfo> Params;
    TQvnpKind Result;
};

// Every method of the remote class, in the class's declaration order, but
// TestGetKeyVaultSecret: it answers a key secret in the clear, so no client
// here asks for it.
const std::vector<TQvnpMethodInfo>& QvnpMethodTable();
// The method of that exact name, nullptr when it is not in the table.
const TQvnpMethodInfo* FindQvnpMethod(const QString& name);

// One call: the arguments in parameter order, a text as QString, an
// integer as int, a Boolean as bool, a stream's bytes as QByteArray, an
// object as QJsonValue.
struct TQvnpRequest
{
    QString Method;
    QVariantList Args;
};

// What a call answered: a text, integer or Boolean in Value, a stream's
// bytes in Value as QByteArray, an object in Value as QJsonValue, a dataset
// in DataSet (nullptr: the method answered no dataset).
struct TQvnpAnswer
{
    QVariant Value;
    std::unique_ptr<TClientDataSet> DataSet;

    TQvnpAnswer();
    ~TQvnpAnswer();
    TQvnpAnswer(TQvnpAnswer&&) noexcept;
    TQvnpAnswer& operator=(TQvnpAnswer&&) noexcept;
};

// "/datasnap/rest/TdmQvnp_FileServerMethods/" + method.
QString QvnpMethodPath(const QString& method);
// The method named by a request path, empty when the path is no method path.
QString QvnpMethodFromPath(const QString& path);

QByteArray QvnpEncodeRequest(const TQvnpRequest& request);
// Reads the arguments of a call of `method`; raises Exception when they do
// not match its parameters in number and kind.
TQvnpRequest QvnpDecodeRequest(const TQvnpMethodInfo& method, const QByteArray& body);

// An answer of `method` (for a dataset result: DataSet, or nullptr for
// none; otherwise Value).
QByteArray QvnpEncodeAnswer(const TQvnpMethodInfo& method, const TQvnpAnswer& answer);
QByteArray QvnpEncodeError(const QString& message);
// Whether body is an error answer.
bool QvnpIsErrorAnswer(const QByteArray& body);
// Reads an answer of `method`; raises Exception with the service's text for
// an error answer, and for an answer that is no answer of the method.
TQvnpAnswer QvnpDecodeAnswer(const TQvnpMethodInfo& method, const QByteArray& body);
