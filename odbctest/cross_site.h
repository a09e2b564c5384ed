#pragma once
// Whether the browser marks a request as sent from another site: a page
// elsewhere that posts a hidden form to ostrel, or shows an image at its
// address, makes the visitor's browser send the request with the
// visitor's credentials. Such a request must run nothing.

// True when Sec-Fetch-Site (HTTP_SEC_FETCH_SITE) says "cross-site" or
// "same-site"; where that header is absent, when the Origin, or else the
// Referer, names another host than the request's Host (HTTP_HOST).
// "same-origin", "none" (an address typed or bookmarked) and a request
// with none of these headers (curl, scripts) are not.
bool request_from_another_site();
